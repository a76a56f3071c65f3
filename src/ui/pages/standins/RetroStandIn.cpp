// Until the retro page is built.

#include "ui/editor/PageFactories.h"
#include "ui/pages/standins/StandInPage.h"

std::unique_ptr<FrontPage> makeRetroPage(EditorContext&) {
    return std::make_unique<StandInPage>(PageId::retro, false);
}
