#include "ui/skin/SkinSupport.h"
