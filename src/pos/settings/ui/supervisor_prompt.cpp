#include "pos/settings/ui/supervisor_prompt.h"

#include <memory>

#include <QApplication>

#include "pos/settings/supervisor_rules.h"
#include "pos/shift/ui/supervisor_form.h"
#include "shared/payments/tef/ui/form_tef.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::pos {

namespace {

class TPedidoSenhaJanela : public IPedidoSenhaSupervisor
{
public:
    explicit TPedidoSenhaJanela(platform::db::Connection &conexao) : m_conexao(conexao) {}
    bool confirmaSenha() override
    {
        TFormSenhaSupervisor form(m_conexao, QApplication::activeWindow());
        form.exec();
        return form.senhaValida();
    }

private:
    platform::db::Connection &m_conexao;
};

// The supervisor request of the shared windows (SolicitaSenhaSupervisor: the customer's store credit and
// cash-back, the receiving, the customer registration) shown as the till's own prompt: the supervisor's or
// a supervisor employee's password. The prompt keeps asking until a valid password or a cancel, so it
// answers only "confirmed" or "none"; the typed password is not handed on.
class TFormSenhaSupervisorLogin : public shared::TFormSenhaBase
{
public:
    explicit TFormSenhaSupervisorLogin(platform::db::Connection &conexao) : m_conexao(conexao) {}
    int ShowModal() override
    {
        TFormSenhaSupervisor form(m_conexao, QApplication::activeWindow());
        const int resultado = form.exec();
        sSenha = form.senhaValida() ? QStringLiteral("^Confirmada^") : shared::kSenhaNenhuma;
        return resultado;
    }
    void SelecionaSenha() override {}

private:
    platform::db::Connection &m_conexao;
};

} // namespace

void InstalaPedidoSenhaSupervisor(platform::db::Connection &conexao)
{
    DefinePedidoSenhaSupervisor(std::make_shared<TPedidoSenhaJanela>(conexao));
    shared::DefineFabricaFormSenha([&conexao]() -> std::unique_ptr<shared::TFormSenhaBase> {
        return std::make_unique<TFormSenhaSupervisorLogin>(conexao);
    });
    // a receipt of the TEF form declared not printed is accepted as such with the same dialog
    shared::tef::TFormTEF::DefinePedidoSenhaSupervisor([] { return ConfirmaSenhaSupervisor(); });
}

} // namespace tavil::pos
