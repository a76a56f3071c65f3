// Until the modulation page is built.

#include "ui/editor/PageFactories.h"
#include "ui/pages/standins/StandInPage.h"

std::unique_ptr<FrontPage> makeModulationPage(EditorContext&) {
    return std::make_unique<StandInPage>(PageId::modulation, false);
}
