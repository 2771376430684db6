#include "support/test_end_checks.h"

#include <map>

#include <gtest/gtest.h>

namespace tavil::test {

namespace {

// by handle, so in the order registered
std::map<int, ConferenciaFimDeTeste> &conferencias()
{
    static std::map<int, ConferenciaFimDeTeste> lista;
    return lista;
}

void falha(const ::testing::TestInfo &teste, const QStringList &achados)
{
    if (!achados.isEmpty())
        ADD_FAILURE() << teste.test_suite_name() << "." << teste.name() << " left the books wrong:\n"
                      << achados.join(QLatin1Char('\n')).toStdString();
}

// Runs before the result printer sees the test (listeners hear OnTestEnd last-installed first), while the
// test is still the one a failure is added to.
class OuvinteFimDeTeste : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const ::testing::TestInfo &teste) override
    {
        // a copy: a check may remove itself
        const std::map<int, ConferenciaFimDeTeste> lista = conferencias();
        for (const auto &[registro, conferencia] : lista)
            falha(teste, conferencia());
    }
};

} // namespace

int RegistraConferenciaFimDeTeste(ConferenciaFimDeTeste conferencia)
{
    static int proximo = 0;
    conferencias().emplace(++proximo, std::move(conferencia));
    return proximo;
}

void RemoveConferenciaFimDeTeste(int registro)
{
    conferencias().erase(registro);
}

void ConfereAgora(const ConferenciaFimDeTeste &conferencia)
{
    const ::testing::TestInfo *teste = ::testing::UnitTest::GetInstance()->current_test_info();
    if (teste && conferencia)
        falha(*teste, conferencia());
}

void ConfereAntesDeDesfazer()
{
    if (!::testing::UnitTest::GetInstance()->current_test_info())
        return;
    const std::map<int, ConferenciaFimDeTeste> lista = conferencias();
    for (const auto &[registro, conferencia] : lista)
        ConfereAgora(conferencia);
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
