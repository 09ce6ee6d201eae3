#include "base/Logging.h"

// Each category enables only warnings and above by default, so debug and info messages need a
// logging rule such as QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcApp, "plim.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDevice, "plim.device", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTransfer, "plim.transfer", QtWarningMsg)
Q_LOGGING_CATEGORY(lcModel, "plim.model", QtWarningMsg)
Q_LOGGING_CATEGORY(lcScene, "plim.scene", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUi, "plim.ui", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSim, "plim.sim", QtWarningMsg)
