// Until the instance page is built.

#include "ui/editor/PageFactories.h"
#include "ui/pages/standins/StandInPage.h"

std::unique_ptr<FrontPage> makeInstancePage(EditorContext&) {
    return std::make_unique<StandInPage>(PageId::instance, false);
}
