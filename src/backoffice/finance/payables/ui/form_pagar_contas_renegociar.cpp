#include "backoffice/finance/payables/ui/form_pagar_contas.h"

#include "backoffice/finance/receivables/ui/form_renegociar_contas.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/supervisor_dialogs.h"

// "Renegociar" of the payment form: the listed payables handed to the renegotiation window as payables.
namespace tavil::backoffice {

using platform::MessageKind;

void TFormPagarContas::btnRenegociarClick()
{
    // the shared parameter (employee 0); the supervisor prompt for the logged-in employee when none is set
    const auto libera = supervisor ? supervisor : std::function<bool()>([] {
        return shared::SolicitaSenhaSupervisor(QString::number(shared::CodigoFuncionarioLogado), true, true);
    });
    if (!TFrenegociarContas::Liberada(*m_conexao, 0, libera))
        return;
    if (m_lista.FornecedoresDiferentes()) {
        shared::MostraMensagem(
            QStringLiteral("Opção não permitida para contas de fornecedores diferentes! Verifique."),
            MessageKind::Information);
        return;
    }
    if (m_lista.vazia())
        return; // the button is enabled only with a listed sum
    TFrenegociarContas r(m_conexao, this);
    r.tpConta = contas::TTipoConta::tpPagar;
    r.idFuncionario = idFuncionario;
    for (const pagar::TContaAPagar &c : m_lista.contas) {
        r.valorOriginal += c.pago;
        r.valorJuro += c.juros;
        r.contasAntigas.push_back({c.idContaPagar, c.documento, QString(), c.idFornecedor});
    }
    const pagar::TContaAPagar &atual =
        m_lista.contas[std::size_t(m_lista.atual >= 0 && m_lista.atual < int(m_lista.contas.size())
                                       ? m_lista.atual
                                       : 0)];
    r.idCtaRec = atual.idContaPagar;
    r.id_cliente = atual.idFornecedor;
    r.cliente = atual.fornecedor;
    if (m_lista.contas.size() == 1)
        r.documento = atual.documento;
    const bool ok = renegociacao ? renegociacao(r) : r.exec() == QDialog::Accepted;
    // a cancelled renegotiation keeps the list and the window (nothing typed is lost)
    if (!ok)
        return;
    m_lista.contas.clear();
    m_lista.atual = -1;
    m_total = platform::Currency();
    HabilitaDiferenca(false);
    atualizaGrade();
    accept();
}

} // namespace tavil::backoffice
