#include "support/test_end_checks.h"

#include <vector>

#include <gtest/gtest.h>

namespace tavil::test {

namespace {

std::vector<ConferenciaFimDeTeste> &conferencias()
{
    static std::vector<ConferenciaFimDeTeste> lista;
    return lista;
}

// Runs before the result printer sees the test (listeners hear OnTestEnd last-installed first), while the
// test is still the one a failure is added to.
class OuvinteFimDeTeste : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const ::testing::TestInfo &teste) override
    {
        for (const ConferenciaFimDeTeste &conferencia : conferencias()) {
            const QStringList achados = conferencia();
            if (!achados.isEmpty())
                ADD_FAILURE() << teste.test_suite_name() << "." << teste.name() << " left the books wrong:\n"
                              << achados.join(QLatin1Char('\n')).toStdString();
        }
    }
};

} // namespace

void RegistraConferenciaFimDeTeste(ConferenciaFimDeTeste conferencia)
{
    conferencias().push_back(std::move(conferencia));
}

void InstalaConferenciasFimDeTeste()
{
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    ::testing::UnitTest::GetInstance()->listeners().Append(new OuvinteFimDeTeste);
}

} // namespace tavil::test
