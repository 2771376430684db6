/*
 * Keeps the recipient's delivery address choice in step with the invoice record. The check box,
 * the address list and the index in use form one state: a click loads the list and picks an index,
 * and AplicaEnderecoEntrega then derives the id, state, CFOP and taxes from it. The window's
 * record is written through GravaCampo, which ignores writes while the window is loading.
 */
#include "backoffice/documents/sale/ui/escolha_endereco_entrega_nfvenda.h"

#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

namespace tavil::backoffice::sale {

// The window owns this object through QObject parentage, while the box belongs to pai. The box
// stays disabled until LeEnderecosEntrega finds an address.
TEscolhaEnderecoEntregaNFVenda::TEscolhaEnderecoEntregaNFVenda(TFormNFVenda &janela, QWidget *pai)
    : QObject(&janela), m_janela(janela)
{
    dbchbxEnderecoEntrega = new QCheckBox(QStringLiteral("Usar endereço entrega"), pai);
    dbchbxEnderecoEntrega->setObjectName(QStringLiteral("dbchbxEnderecoEntrega"));
    dbchbxEnderecoEntrega->setEnabled(false);
    // Qt emits clicked for a user's click but not for setChecked. The code below can therefore
    // change the box without re-entering the handler, and Desmarca has to call the handler itself.
    connect(dbchbxEnderecoEntrega, &QCheckBox::clicked, this,
            &TEscolhaEnderecoEntregaNFVenda::dbchbxEnderecoEntregaClick);
}

// The pointer refers to an element of enderecosEntrega, so it is valid only until the list is read
// again.
const TEnderecoEntrega *TEscolhaEnderecoEntregaNFVenda::Atual() const
{
    return enderecoEntregaAtual >= 0 && enderecoEntregaAtual < int(enderecosEntrega.size())
               ? &enderecosEntrega[std::size_t(enderecoEntregaAtual)]
               : nullptr;
}

void TEscolhaEnderecoEntregaNFVenda::Desmarca()
{
    if (!dbchbxEnderecoEntrega->isChecked())
        return;
    dbchbxEnderecoEntrega->setChecked(false);
    dbchbxEnderecoEntregaClick();
}

// Searches the list already in memory, so LeEnderecosEntrega must have run for this customer.
// Nothing is written to the record, which already holds this address.
bool TEscolhaEnderecoEntregaNFVenda::RetomaEndereco(int idEndereco)
{
    for (std::size_t i = 0; i < enderecosEntrega.size(); ++i)
        if (enderecosEntrega[i].Id_Cli_End_Cmpl == idEndereco)
            enderecoEntregaAtual = int(i);
    if (enderecoEntregaAtual < 0)
        return false;
    iID_END_CMPL = idEndereco;
    bMensagemExibidaEndEntrega = true;
    dbchbxEnderecoEntrega->setChecked(true);
    return true;
}

void TEscolhaEnderecoEntregaNFVenda::LeEnderecosEntrega(int idCliente)
{
    enderecosEntrega = idCliente > 0 ? EnderecosEntregaCliente(m_janela.m_conexao, idCliente)
                                     : std::vector<TEnderecoEntrega>{};
    dbchbxEnderecoEntrega->setEnabled(!enderecosEntrega.empty());
    if (enderecosEntrega.empty() && dbchbxEnderecoEntrega->isChecked()) {
        dbchbxEnderecoEntrega->setChecked(false);
        enderecoEntregaAtual = -1;
        iID_END_CMPL = 0;
        m_janela.GravaCampo("ENDERECO_ENTREGA", QStringLiteral("N"));
        m_janela.GravaCampo("ID_END_CMPL", QVariant());
    }
}

TEnderecoEntrega TEscolhaEnderecoEntregaNFVenda::GetEnderecoEntrega(int idCliente)
{
    if (!dbchbxEnderecoEntrega->isChecked() || idCliente == 0)
        return {};
    TfmSelecaoEnderecoEntrega d(&m_janela, true, m_janela.m_conexao, idCliente);
    // The dialog runs only while its result is still mrNenhum; a result settled during
    // construction is used without showing it.
    if (d.ModalResult() == TSelecaoEnderecoEntrega::mrNenhum && !m_janela.ExecutaDialogo(d))
        return {};
    if (d.ModalResult() == TSelecaoEnderecoEntrega::mrCancel || d.Id_Endereco() == 0)
        return {};
    return d.EnderecoEntrega();
}

void TEscolhaEnderecoEntregaNFVenda::dbchbxEnderecoEntregaClick()
{
    if (!dbchbxEnderecoEntrega->isChecked()) {
        enderecoEntregaAtual = -1;
        m_janela.GravaCampo("ENDERECO_ENTREGA", QStringLiteral("N"));
        AplicaEnderecoEntrega();
        return;
    }
    const int idCliente = m_janela.Campo("ID_CLIENTE").toInt();
    if (!m_janela.destinatario->cdsCliente.active() || m_janela.destinatario->cdsCliente.isEmpty() ||
        m_janela.destinatario->EditCliente->text().trimmed().isEmpty() || idCliente == 0) {
        shared::CaixaMensagem(QStringLiteral("Favor, informe um cliente."), QStringLiteral("Atenção"),
                              platform::MbOk | platform::MbIconInformation);
        dbchbxEnderecoEntrega->setChecked(false);
        m_janela.destinatario->EditCliente->setFocus();
        return;
    }
    LeEnderecosEntrega(idCliente);
    // A single address gives index 0 without a dialog. With several, the chosen id is searched
    // for: ids 7, 9, 12 and a choice of 9 give index 1. With none, LeEnderecosEntrega has already
    // cleared the box, so GetEnderecoEntrega returns an empty address and the index stays -1.
    int escolhido = -1;
    if (enderecosEntrega.size() == 1) {
        escolhido = 0;
    } else {
        const TEnderecoEntrega e = GetEnderecoEntrega(idCliente);
        if (!e.CEP.trimmed().isEmpty())
            for (std::size_t i = 0; i < enderecosEntrega.size(); ++i)
                if (enderecosEntrega[i].Id_Cli_End_Cmpl == e.Id_Cli_End_Cmpl)
                    escolhido = int(i);
    }
    if (escolhido < 0) {
        dbchbxEnderecoEntrega->setChecked(false);
        enderecoEntregaAtual = -1;
        return;
    }
    enderecoEntregaAtual = escolhido;
    m_janela.GravaCampo("ENDERECO_ENTREGA", QStringLiteral("S"));
    AplicaEnderecoEntrega();
}

// Packs the window's state into a plain structure, lets sale_form decide, and writes the outcome
// back. An unticked box takes the same path, which is how an earlier choice is undone.
void TEscolhaEnderecoEntregaNFVenda::AplicaEnderecoEntrega()
{
    sale_form::TEntradaEnderecoEntrega e;
    e.marcado = dbchbxEnderecoEntrega->isChecked();
    e.temEndereco = enderecoEntregaAtual >= 0 && enderecoEntregaAtual < int(enderecosEntrega.size());
    if (e.temEndereco) {
        const TEnderecoEntrega &end = enderecosEntrega[std::size_t(enderecoEntregaAtual)];
        e.idEndereco = end.Id_Cli_End_Cmpl;
        e.ufEntrega = end.UF;
    }
    e.indIECliente = m_janela.destinatario->sIndIEClientePJ;
    e.ufCliente = m_janela.destinatario->cdsCliente.active() && !m_janela.destinatario->cdsCliente.isEmpty()
                      ? m_janela.destinatario->cdsCliente.fieldByName(QStringLiteral("UF")).asString()
                      : QString();
    e.ufEmitente = m_janela.ufEmitente;
    e.notaNova = m_janela.Tag == 0 && !m_janela.bNotaClonada;
    // The flag goes in and comes back updated, which keeps the notice from being repeated on the
    // next call.
    e.mensagemExibida = bMensagemExibidaEndEntrega;
    const sale_form::TEnderecoEntregaAplicado r = sale_form::AplicaEnderecoEntrega(e);
    bMensagemExibidaEndEntrega = r.mensagemExibida;
    if (!r.mensagem.isEmpty())
        shared::ExibeMensagem(r.mensagem, platform::MessageKind::Information);
    iID_END_CMPL = r.iID_END_CMPL;
    // No address is stored as null, not as 0.
    m_janela.GravaCampo("ID_END_CMPL", iID_END_CMPL > 0 ? QVariant(iID_END_CMPL) : QVariant());
    // The order matters: the destination state is settled first, the CFOP is adjusted next, and
    // the taxes are calculated last on both. The CFOP is copied to the lines only when Tag is 0,
    // so a recorded invoice keeps the codes of its lines.
    m_janela.destinatario->DefineEstadoDestino();
    if (m_janela.natureza->cdsNat_Operacao.active() && !m_janela.natureza->cdsNat_Operacao.isEmpty()) {
        m_janela.destinatario->AjustaCFOPCliente();
        if (m_janela.Tag == 0)
            sale_form::ReplicaCFOPItens(
                m_janela.dados, m_janela.dados.estado.EditCFOP,
                [this](const QString &c) { return m_janela.ExisteCFOP(c); }, m_janela.A1NaoMovimenta());
    }
    m_janela.CalculaImpostos();
}

} // namespace tavil::backoffice::sale
