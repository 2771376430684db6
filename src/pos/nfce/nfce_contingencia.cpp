// The NFC-e's build facing the offline contingency: the decision, the stored document of an ended
// contingency, and the batch number.
#include <QFile>

#include "fiscal/webservices/fsc_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/contingency/contingencia.h"
#include "pos/nfce/nfce.h"
#include "pos/sale_data/le_documento_venda.h"

namespace tavil::pos {

using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

// Settles how a note is built when the offline contingency is involved, and composes batch
// numbers. VerificaContingencia refreshes the contingency members and answers with one of three
// situations. For a note stored during a contingency that has since ended, CarregaXMLContingencia
// loads the saved XML and takes the issue date and time from it. NumeroLoteNFCe joins two-digit
// year, model, series and number without padding: 2025, 65, 1 and 1234 give 256511234.
QString NumeroLoteNFCe(const QDate &hoje, const QString &modelo, const QString &serie, int numero)
{
    QString ano = QString::number(hoje.year());
    ano.remove(QStringLiteral("20"));
    return ano + modelo.trimmed() + serie.trimmed() + QString::number(numero);
}

// Two facts decide: whether a contingency is open and whether this sale is registered in one. Open
// and registered throws, open alone gives EmContingencia, registered alone gives RecarregaXML, and
// neither gives Normal.
TNFCe::TSituacaoContingencia TNFCe::VerificaContingencia(int iIDNFVenda)
{
    // Cleared first so that nothing from a sale checked earlier remains in the members.
    bNotaContingencia = false;
    hContingencia = QDateTime();
    sMotivoContingencia.clear();
    iIDConting = TContingencia::IDContingencia(m_connection);
    Transaction t(*m_connection, TransactionOptions::readOnlyCommitted());
    bNotaContingencia = VendaEmContingenciaRegistrada(t, iIDNFVenda);
    if (iIDConting > 0) {
        if (bNotaContingencia)
            throw EGeracaoNFCe(QStringLiteral("Esta nota fiscal já foi gerada em contingência. Só é possível "
                                              "enviá-la quando retornar ao estado normal de emissão."));
        // The contingency's own period row, not a sale's.
        Query q(*m_connection,
                QStringLiteral("select DT_HR_ENTRADA, MOTIVO from TB_NFCE_CONTING where ID_CONTING = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(iIDConting);
        q.open();
        // If the period row is missing the answer is still EmContingencia, but with a null start
        // time and an empty reason.
        if (!q.eof()) {
            hContingencia = q.field(0).asDateTime();
            sMotivoContingencia = q.field(1).asString();
        }
        return TSituacaoContingencia::EmContingencia;
    }
    return bNotaContingencia ? TSituacaoContingencia::RecarregaXML : TSituacaoContingencia::Normal;
}

void TNFCe::CarregaXMLContingencia(int iIDNFVenda, fiscal::TFscNFe &nfe)
{
    const QString chave = LinhaNFCeVenda(*m_connection, iIDNFVenda).chave.trimmed();
    const QString arquivo =
        chave.isEmpty() ? QString() : LocalizaArquivoNFCe(CaminhoArquivoNFCe(sCaminhoXMLs, chave));
    // A sale without a key and a key whose file can't be found end in the same error, before the
    // note list or the issue date is touched.
    if (arquivo.isEmpty())
        throw EGeracaoNFCe(
            QStringLiteral("Não foi possível localizar o arquivo XML referente à esta nota gerada "
                           "em contingência. Sem o arquivo, é impossível enviar a nota para a "
                           "SEFAZ."));
    nfe.NotasFiscais.LoadFromFile(arquivo);
    // Loading may add to notes already in the list, so the last one is read, not the first.
    const QDateTime emissao =
        nfe.NotasFiscais.Items(nfe.NotasFiscais.Count() - 1).NFe().Ide.dEmi.toDateTime();
    dEmissao = emissao.date();
    hEmissao = emissao.time();
}

} // namespace tavil::pos
