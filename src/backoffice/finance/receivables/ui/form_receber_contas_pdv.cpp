// The receiving form's point-of-sale mode: F2 searches a customer's open instalments, the chosen ones come
// into the list as "SELECIONADOS", and what was received (or handed over to a CFOP 5949 NFC-e) is read back
// by the sale screen.
#include "backoffice/finance/receivables/ui/form_receber_contas.h"

#include <QLineEdit>
#include <QVariantMap>

#include "backoffice/finance/receivables/ui/recebimento_busca_cliente.h"
#include "platform/core/currency.h"

namespace tavil::backoffice {

using platform::Currency;

void TFormReceberContas::EditDocumentoKeyDown(int tecla)
{
    if (tecla != Qt::Key_F2)
        return;
    TfrmRecebimentoBuscaCliente busca(*m_conexao, this);
    busca.jaRecebeu = !CDSContasRecebidasNFCe.empty();
    if (buscaCliente)
        buscaCliente(busca);
    else
        busca.exec();
    if (!busca.ArrayContas.isEmpty()) {
        EditDocumento->setText(QStringLiteral("SELECIONADOS"));
        EditDocumento->selectAll();
        MontaDocumentosSelecionados(busca.ArrayContas, busca.ArrayContasID);
    }
    if (!busca.ContaNFCe_Decreto56670_22.empty()) {
        m_lista.Limpa();
        ContaNFCe_Decreto56670_22 = busca.ContaNFCe_Decreto56670_22;
        m_fechar = true;
        QDialog::reject();
    }
}

void TFormReceberContas::MontaDocumentosSelecionados(const QStringList &documentos, const QStringList &ids)
{
    // Kept as values: each is bound on its own when the list is searched, never joined into SQL.
    aDocSelecionados = documentos;
    aDocSelecionadosID = ids;
}

bool TFormReceberContas::incluiSelecionados()
{
    // The search chose receivables by their ids: where several open ones share a chosen document, the one
    // chosen is taken without asking again (a document whose id is not among them is asked as typed).
    const contas::EscolheDuplicidade pergunta = m_contexto.duplicidade;
    struct Restaura
    {
        contas::TContextoRecebimento &ctx;
        contas::EscolheDuplicidade pergunta;
        ~Restaura() { ctx.duplicidade = pergunta; }
    } restaura{m_contexto, pergunta};
    bool algum = false;
    for (qsizetype i = 0; i < aDocSelecionados.size(); ++i) {
        const QString &documento = aDocSelecionados.at(i);
        if (m_lista.DocumentoNaLista(documento))
            continue;
        bool ok = false;
        const int escolhido = i < aDocSelecionadosID.size() ? aDocSelecionadosID.at(i).toInt(&ok) : 0;
        m_contexto.duplicidade = [pergunta, escolhido, ok](const std::vector<contas::TContaDuplicada> &c) {
            if (ok)
                for (const contas::TContaDuplicada &d : c)
                    if (d.id == escolhido)
                        return escolhido;
            return pergunta ? pergunta(c) : -1;
        };
        algum =
            contas::IncluiDocumentoRecebimento(m_lista, m_contexto, documento, QString(), Currency(), false,
                                               Currency(), QString()) == contas::TInclusao::Incluida ||
            algum;
    }
    return algum;
}

QVariantList TFormReceberContas::ContasRecebidasNFCe() const
{
    QVariantList r;
    for (const contas::TContaRecebida &c : CDSContasRecebidasNFCe)
        r << QVariantMap{{QStringLiteral("CLIENTE"), c.cliente},
                         {QStringLiteral("DOCUMENTO"), c.documento},
                         {QStringLiteral("IDCTAREC"), c.idContaReceber},
                         {QStringLiteral("VLRRECEB"), c.valor.toPlainString()},
                         {QStringLiteral("IDBAIXA"), c.idBaixa}};
    return r;
}

QVariantList TFormReceberContas::ContasDecreto() const
{
    QVariantList r;
    for (const contas::TContaNFCeDecreto &c : ContaNFCe_Decreto56670_22)
        r << QVariantMap{{QStringLiteral("id_ctaRec"), c.idContaReceber},
                         {QStringLiteral("id_cliente"), c.idCliente},
                         {QStringLiteral("valor"), c.valor.toPlainString()}};
    return r;
}

} // namespace tavil::backoffice
