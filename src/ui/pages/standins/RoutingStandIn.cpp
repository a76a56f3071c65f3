// Until the routing page is built.

#include "ui/editor/PageFactories.h"
#include "ui/pages/standins/StandInPage.h"

std::unique_ptr<FrontPage> makeRoutingPage(EditorContext&) {
    return std::make_unique<StandInPage>(PageId::routing, true);
}
