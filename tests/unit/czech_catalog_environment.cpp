// The programs install the core's Czech catalog whenever they speak Czech: without it a counted
// text would keep the source's plural form for every count. The unit tests expect the Czech
// messages, so they run with that catalog and with the application a translator needs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace {

class CzechCatalog : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QCoreApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "morvalin_unit_tests";
      static char* argv[] = {name, nullptr};
      application_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    ASSERT_TRUE(catalog_.load(QStringLiteral(":/i18n/morvalin_core_cs.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&catalog_));
  }
  void TearDown() override {
    QCoreApplication::removeTranslator(&catalog_);
    application_.reset();
  }

 private:
  std::unique_ptr<QCoreApplication> application_;
  QTranslator catalog_;
};

[[maybe_unused]] const ::testing::Environment* const kCzechCatalog =
    ::testing::AddGlobalTestEnvironment(new CzechCatalog);

}  // namespace
