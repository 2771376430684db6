#include "pos/settings/ui/supervisor_prompt.h"

#include <memory>

#include <QApplication>

#include "pos/settings/supervisor_rules.h"
#include "pos/shift/ui/supervisor_form.h"
#include "shared/payments/tef/ui/form_tef.h"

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

} // namespace

void InstalaPedidoSenhaSupervisor(platform::db::Connection &conexao)
{
    DefinePedidoSenhaSupervisor(std::make_shared<TPedidoSenhaJanela>(conexao));
    // a receipt of the TEF form declared not printed is accepted as such with the same dialog
    shared::tef::TFormTEF::DefinePedidoSenhaSupervisor([] { return ConfirmaSenhaSupervisor(); });
}

} // namespace tavil::pos
