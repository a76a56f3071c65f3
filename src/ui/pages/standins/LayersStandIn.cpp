// Until the layers page is built.

#include "ui/editor/PageFactories.h"
#include "ui/pages/standins/StandInPage.h"

std::unique_ptr<FrontPage> makeLayersPage(EditorContext&) {
    return std::make_unique<StandInPage>(PageId::layers, true);
}
