/*
 * Turns the receivables in the list into one renegotiation. Permission, a single customer and a
 * non-empty list are checked first; then a pass over the rows adds up their values and interest
 * and collects the old accounts, and the current row supplies the remaining data. Only an accepted
 * renegotiation empties the list and closes the form.
 */
#include "backoffice/finance/receivables/ui/form_receber_contas.h"

#include "backoffice/finance/receivables/ui/form_renegociar_contas.h"
#include "shared/routines/messages/messages.h"

// "Renegociar" of the receiving form: the list handed to the renegotiation window.
namespace tavil::backoffice {

using platform::MessageKind;

void TFormReceberContas::LancaDadosFinanceiro()
{
    // Renegotiation is the back office's.
    if (bNFCe)
        return;
    auto &c = m_lista.contas();
    c.checkBrowseMode();
    if (!TFrenegociarContas::Liberada(*m_conexao, idFuncionario, m_lista.supervisor))
        return;
    if (m_lista.ExistemClientesDiferentes()) {
        shared::MostraMensagem(
            QStringLiteral("Opção não permitida para contas de clientes diferentes! Verifique."),
            MessageKind::Information);
        return;
    }
    if (c.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há contas selecionadas para renegociar."),
                               MessageKind::Information);
        return;
    }
    TFrenegociarContas r(m_conexao, this);
    r.tpConta = contas::TTipoConta::tpReceber;
    r.idFuncionario = idFuncionario;
    // The loop runs the cursor to the end, so the position is kept: the fields read after it must
    // come from the row the user was on.
    const int atual = c.recNo();
    for (c.first(); !c.eof(); c.next()) {
        // Rows of 100.00 and 50.00 with interest of 2.00 and 0.00 add 150.00 and 2.00; the two
        // sums stay apart.
        r.valorOriginal += c.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency();
        r.valorJuro += c.fieldByName(QStringLiteral("VLR_JURO")).asCurrency();
        r.contasAntigas.push_back({int(c.fieldByName(QStringLiteral("ID_CTAREC")).asInteger()),
                                   c.fieldByName(QStringLiteral("DOCUMENTO")).asString(),
                                   c.fieldByName(QStringLiteral("INV_REFERENCIA")).asString(),
                                   int(c.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger())});
    }
    c.setRecNo(atual);
    r.idCtaRec = int(c.fieldByName(QStringLiteral("ID_CTAREC")).asInteger());
    r.id_cliente = int(c.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
    r.inv_referencia = c.fieldByName(QStringLiteral("INV_REFERENCIA")).asString();
    r.id_portador = int(c.fieldByName(QStringLiteral("ID_PORTADOR")).asInteger());
    r.id_ctapla_origem = int(c.fieldByName(QStringLiteral("ID_CTAPLA")).asInteger());
    r.cliente = c.fieldByName(QStringLiteral("CLIENTE")).asString();
    // One document number can stand for the whole renegotiation only when a single account is
    // listed.
    if (c.recordCount() == 1)
        r.documento = c.fieldByName(QStringLiteral("DOCUMENTO")).asString();
    // A renegociacao callback, when set, replaces the window and its result decides.
    const bool ok = renegociacao ? renegociacao(r) : r.exec() == QDialog::Accepted;
    // a cancelled renegotiation keeps the list and the window (nothing typed is lost)
    if (!ok)
        return;
    m_lista.Limpa();
    m_fechar = true;
    accept();
}

} // namespace tavil::backoffice
