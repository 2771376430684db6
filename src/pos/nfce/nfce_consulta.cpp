// The NFC-e's situation at the authority brought into the sale's NFC-e row: the key rebuilt for a sale
// without one, the protocol and status, a cancellation made elsewhere, and the stock that follows them in
// production.
#include <QFile>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/issuing/consulta_situacao_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_consulta.h"
#include "platform/db/transaction.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_envio_impl.h"
#include "pos/sale_data/grava_documento_venda.h"
#include "pos/sale_data/grava_resposta_nfce.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/fiscal_events.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

using platform::db::Transaction;

namespace {

// Asks the authority for a note's situation and brings the sale's row, stock and cancellation into
// line with the answer. Control passes through three layers: the first ConsultaNFCe owns the
// transaction and the delayed messages, the second takes the issuing lock, and ConsultaNFCeTravada
// does the work for a caller that already holds it. The status stored before the query is compared
// with the new one, so stock and cancellation follow a change of status and are not repeated at
// each query. The result is the status of a cancellation event found in the answer; empty means
// none was found or the query stopped early, not that it failed.
const QString kFalhaGravar = QStringLiteral("Não foi possível gravar o retorno, Tente Novamente");

// Builds the key again from the stored sale header, using its issue date rather than today's, with
// model 65 and emission type "1" fixed. Without a header there is nothing to build from and the
// result is empty.
QString chaveReconstruida(platform::db::Connection &c, Transaction &t, int idVenda)
{
    const std::optional<TCabecalhoVendaPdv> cabecalho = LeCabecalhoVenda(t, idVenda);
    if (!cabecalho)
        return {};
    fiscal::TDadosChaveNFe d;
    d.idNFVenda = idVenda;
    d.codigoCidadeEmitente = QString::number(TEmitente::ID_CIDADE);
    d.dataEmissao = cabecalho->emissao;
    d.cnpjEmitente = shared::ApenasNumeros(TEmitente::CNPJ);
    d.modelo = 65;
    d.serie = cabecalho->serie.trimmed().toInt();
    d.numero = cabecalho->numero;
    d.tipoEmissao = QStringLiteral("1");
    return fiscal::MontaChaveNFe(d, fiscal::SegredoCodigoNumerico(c), QString());
}

// Adds the underlying error to the message, so the operator sees why the row could not be written.
void gravaSituacao(Transaction &t, const QString &chave, const QString &status, const QString &motivo,
                   const QString &protocolo, const QString &dataHora)
{
    try {
        GravaSituacaoNFCe(t, chave, status, motivo, protocolo, dataHora);
    } catch (const std::exception &e) {
        throw EGeracaoNFCe(kFalhaGravar + QStringLiteral(" ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

QString TNFCe::ConsultaNFCe(const QString &sChave, int iId_Venda)
{
    // What the query says is shown once its transaction and the issuing lock ended.
    shared::TMensagensAdiadas mensagens;
    Transaction t(*m_connection);
    try {
        const QString r = ConsultaNFCe(sChave, iId_Venda, t);
        t.commit();
        // Committed: another station may take the document now.
        m_trava.reset();
        mensagens.Mostra();
        return r;
    } catch (...) {
        // A commit that failed may have ended the transaction already, hence the test before the
        // rollback.
        if (t.isActive())
            t.rollback();
        m_trava.reset();
        mensagens.Mostra();
        throw;
    }
}

// Takes the lock and leaves it held on return, also when the query throws. The caller ends its
// transaction first and then resets m_trava, so that nobody else gets the document in between.
QString TNFCe::ConsultaNFCe(const QString &sChave, int iId_Venda, Transaction &t)
{
    platform::db::Connection &c = *m_connection;
    m_trava.reset();
    m_trava = std::make_unique<fiscal::TTravaEmissaoNFe>(c, iId_Venda);
    if (!m_trava->obtida()) {
        m_trava.reset();
        throw EGeracaoNFCe(fiscal::MensagemEmissaoEmAndamento());
    }
    return ConsultaNFCeTravada(sChave, iId_Venda, t);
}

// Expects the issuing lock to be held already and neither takes nor checks it. sChave has two
// meanings: with 44 digits it is the access key, otherwise its number tells GravaChaveNFCe where
// to store the rebuilt key.
QString TNFCe::ConsultaNFCeTravada(const QString &sChave, int iId_Venda, Transaction &t)
{
    platform::db::Connection &c = *m_connection;
    QString resultado;
    try {
        // The certificate the document is queried with is the station's: its company's number read at
        // start-up, or the number an earlier installation kept in the parameter without the CNPJ.
        QString numeroCertificado = TCFeDados::sNumCertificado.trimmed();
        if (numeroCertificado.isEmpty())
            numeroCertificado = shared::LeParametro(c, QStringLiteral("NUMCERTIFICADO"));
        // The certificate is checked before the component is configured, so a problem found here
        // ends the query before anything is sent.
        VerificaCertificadoNFCe(c, numeroCertificado);
        fiscal::TFscNFe nfe;
        ConfiguraFscNFe(nfe);
        if (AoConfigurar)
            AoConfigurar(nfe);
        const bool producao = ProducaoNFCe(nfe);
        // The digest of the answer is compared below (a file that is not the authority's writes nothing).
        nfe.Config().Geral.ValidarDigest = false;

        const std::optional<TNFCeVenda> emitida = NFCeDaVenda(t, iId_Venda);
        // Kept now because the row's status is overwritten further down, while the decisions on
        // XML, stock and cancellation need the value from before.
        const QString anterior = emitida ? emitida->status.trimmed() : QString();
        const int idRegistro = emitida ? emitida->idRegistro : 0;

        QString chave = shared::ApenasNumeros(sChave);
        // A text such as "1520" has 4 digits, not 44, so the key is rebuilt from the sale and
        // stored under 1520. Punctuation in a full key does no harm, as only its digits are
        // counted.
        if (chave.size() != 44) {
            chave = chaveReconstruida(c, t, iId_Venda);
            try {
                GravaChaveNFCe(t, sChave.trimmed().toInt(), chave);
            } catch (const std::exception &) {
                throw EGeracaoNFCe(kFalhaGravar);
            }
        }

        // Notes already stored with one of these statuses are not queried again; the operator is
        // only told which state the row shows. A key rebuilt above has been written by then and
        // remains in the caller's transaction.
        static const QStringList semConsulta = {
            QStringLiteral("102"), QStringLiteral("110"), QStringLiteral("101"), QStringLiteral("135"),
            QStringLiteral("151"), QStringLiteral("301"), QStringLiteral("302")};
        if (semConsulta.contains(anterior)) {
            // The list above leaves 101, 135 and 151 for the last branch, the cancelled ones. A
            // status added to the list without its own test here would be announced as cancelled
            // too.
            if (anterior == QLatin1String("110") || anterior == QLatin1String("301") ||
                anterior == QLatin1String("302"))
                shared::MostraMensagem(QStringLiteral("Status indicando como denegada"),
                                       platform::MessageKind::Information);
            else if (anterior == QLatin1String("102"))
                shared::MostraMensagem(QStringLiteral("Status indicando como inutilizada"),
                                       platform::MessageKind::Information);
            else
                shared::MostraMensagem(QStringLiteral("Status indicando como cancelada"),
                                       platform::MessageKind::Information);
            return {};
        }

        // The batch's receipt answer kept in the save folder under the number written twice: its receipt
        // number for a row that has none.
        if (const std::optional<TCabecalhoVendaPdv> cabecalho = LeCabecalhoVenda(t, iId_Venda)) {
            // Sale number 1234 is looked for as 12341234-rec.xml. A missing or unreadable file is
            // passed over, as the query does not need the receipt.
            const QString numero = QString::number(cabecalho->numero);
            const QString recibo =
                LocalizaArquivoNFCe(nfe.Configuracoes.Arquivos.PathSalvar + QLatin1Char('/') + numero +
                                    numero + QStringLiteral("-rec.xml"));
            QFile f(recibo);
            if (!recibo.isEmpty() && f.open(QIODevice::ReadOnly)) {
                try {
                    GravaReciboNFCe(t, chave, fiscal::NumeroReciboDoXML(QString::fromUtf8(f.readAll())));
                } catch (const std::exception &) {
                    throw EGeracaoNFCe(kFalhaGravar);
                }
            }
        }

        const QString pasta = nfe.Configuracoes.Arquivos.PathNFe;
        const QString arquivo =
            LocalizaArquivoNFCe(pasta + QLatin1Char('/') + chave + QStringLiteral("-nfe.xml"));
        QString novo;
        fiscal::TNFeConsulta &consulta = nfe.WebServices().Consulta;
        // With the stored XML at hand the note itself is loaded and queried, which allows its
        // digest to be compared; without it the key alone is sent. NotasFiscais stays empty in
        // that second case, and the sending of the XML below depends on it.
        if (!arquivo.isEmpty()) {
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly))
                throw EGeracaoNFCe(QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
            fiscal::NotaFiscal &nota = nfe.NotasFiscais.Add();
            nota.LerXML(QString::fromUtf8(f.readAll()));
            // Both digests are copied before the query, so they are the ones the file itself
            // carried.
            const QString digestAssinatura = nota.NFe().Signature.DigestValue;
            const QString digestProtocolo = nota.NFe().procNFe.digVal;
            nfe.Consultar();
            const QString digest = consulta.protNFe().digVal;
            // The file is accepted if the authority's digest equals that of its signature or that
            // of its protocol. An answer without a digest can't be compared and goes through. A
            // mismatch returns before the situation is written, leaving the row's status as it
            // was.
            if (!digest.isEmpty() && digest != digestAssinatura && digest != digestProtocolo)
                return {};
        } else {
            nfe.Consultar(chave);
        }
        // A 150 is stored as "100", so the comparisons below and later queries need to know just
        // one status for an authorised note.
        novo = consulta.cStat == 150 ? QStringLiteral("100") : QString::number(consulta.cStat);
        gravaSituacao(t, chave, novo, consulta.XMotivo, consulta.Protocolo,
                      TextoDataHoraNFCe(consulta.DhRecbto));
        // Cancellation events come after the note's own status and overwrite it. If the query
        // answers 101 and its event 135, the row is first given 101, then 135, and "135" is
        // returned. With several such events the last one decides; events of other types are
        // skipped.
        for (const fiscal::TRetEventoNFe &ev : consulta.procEventoNFe()) {
            for (const fiscal::TRetInfEvento &r : ev.retEvento) {
                if (r.tpEvento != fiscal::TfscTpEvento::teCancelamento &&
                    r.tpEvento != fiscal::TfscTpEvento::teCancSubst)
                    continue;
                resultado = QString::number(r.cStat);
                novo = resultado;
                gravaSituacao(t, chave, novo, r.xMotivo + QStringLiteral(" - ") + r.xEvento, r.nProt, {});
            }
        }
        // Sent only when the note has just become authorised and its XML was loaded from disk, so
        // repeated queries of an authorised note don't send it again.
        if (anterior != QLatin1String("100") && novo == QLatin1String("100") && nfe.NotasFiscais.Count() > 0)
            fiscal::EnviaXmlArquivo(nfe.NotasFiscais.Items(0).XMLOriginal(), chave, iId_Venda, producao,
                                    QStringLiteral("65"));
        if (producao) {
            // Only the step from authorised to cancelled reverses the stock and cancels the sale.
            // The next query finds the cancelled status as the previous one and does not come back
            // here.
            if (anterior == QLatin1String("100") && StatusCanceladaNFCe(novo)) {
                MovimentaEstoqueNFCe(iId_Venda, false, t);
                shared::SincronizaGeradorCCe();
                try {
                    // The row takes the date, protocol and reason of the query's answer, not those
                    // of the event read in the loop above.
                    GravaCancelamentoConsultadoNFCe(t, consulta.DhRecbto.toDateTime(), consulta.Protocolo,
                                                    QString::number(consulta.cStat), consulta.XMotivo,
                                                    idRegistro);
                } catch (const std::exception &) {
                    throw EGeracaoNFCe(
                        QStringLiteral("Cancelar, Erro, não foi possível gravar, Tente Novamente"));
                }
                // A false result becomes an exception, so the caller's rollback also undoes the
                // stock movement and the status written before it.
                if (!shared::CancelaNotaFiscal(iId_Venda, QStringLiteral("NFVENDA"), 0, false, true, &c, &t))
                    throw EGeracaoNFCe(
                        QStringLiteral("Cancelar, Erro, não foi possível gravar, Tente Novamente"));
            } else if (novo == QLatin1String("100") &&
                       (anterior != QLatin1String("100") || EstoquePendenteNFCe(t, iId_Venda))) {
                // A new authorisation, or one whose stock could not move when it came.
                MovimentaEstoqueNFCe(iId_Venda, true, t);
            }
        }
    } catch (const std::exception &e) {
        // A wrong certificate password or an integrator failure is recognised by its text and gets
        // a message the operator can act on; other errors keep their type and text.
        const QString m = QString::fromUtf8(e.what());
        if (m.contains(QStringLiteral("Senha informada está errada")) ||
            m.contains(QStringLiteral("senha está errada")))
            throw EGeracaoNFCe(QStringLiteral("Senha do certificado informada é inválida! Verifique!"));
        const QString integrador = FalhaIntegradorCE(m);
        if (!integrador.isEmpty())
            throw EGeracaoNFCe(integrador);
        throw;
    }
    return resultado;
}

} // namespace tavil::pos
