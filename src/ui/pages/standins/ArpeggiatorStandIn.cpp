// Until the arpeggiator page is built.

#include "ui/pages/PageFactories.h"
#include "ui/pages/standins/StandInPage.h"

std::unique_ptr<FrontPage> makeArpeggiatorPage(EditorContext&) {
    return std::make_unique<StandInPage>(PageId::arpeggiator, true);
}
