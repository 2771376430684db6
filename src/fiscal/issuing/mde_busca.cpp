// The searches of the national DF-e distribution for the NF-e issued against the store ("&Buscar Pendentes").
#include <QXmlStreamReader>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/eventos_nfe.h"
#include "fiscal/issuing/mde_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_distribuicao.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;
using shared::MostraMensagem;

namespace {

// Restarts of a search after an answer naming "503" before its error is shown.
constexpr int kMaxReiniciosBusca = 3;

const QString kChaveUltNSU = QStringLiteral("NFE-ULTNSU");
const QString kChaveUltimaBusca = QStringLiteral("NFE-ULTIMA_BUSCA_MDE");

void gravaUltNSU(platform::db::Connection &conexao, const QString &nsu)
{
    shared::GravaParametro(conexao, kChaveUltNSU, nsu, QStringLiteral("Último NSU consultado"), 0, true);
}

void gravaUltimaBusca(platform::db::Connection &conexao, const QDateTime &agora)
{
    // Written in the form of TextoMomentoMDe, which BuscaPendentesMDe parses back to work out the
    // one-hour wait.
    shared::GravaParametro(
        conexao, kChaveUltimaBusca, TextoMomentoMDe(agora),
        QStringLiteral("Data e hora da última vez que buscou MDE pendentes e retornou consumo indevido."), 0,
        true);
}

// Text that is not a whole number, empty text included, reads as "0", so the request carries a
// number in any case. The stored text itself is returned, with its leading zeros.
QString ultNSUGuardado(platform::db::Connection &conexao)
{
    const QString v = shared::LeParametro(conexao, kChaveUltNSU, 0, true).trimmed();
    bool ok = false;
    v.toLongLong(&ok);
    return ok ? v : QStringLiteral("0");
}

// What a TB_NFE_MDE row needs from one returned document, whether that was a summary, a full NF-e
// or a cancellation event.
struct TDocumentoEncontrado
{
    QString chave, cnpj, nome, nsu;
    QDate emissao;
    double valor = 0;
};

// Fills `e` and returns true when the document belongs in the list. The NSU is set even when the
// result is false, so `e` is usable only after true.
bool documentoDaLista(const TdocZipCollectionItem &d, bool porUmDocumento, TDocumentoEncontrado &e)
{
    e.nsu = d.NSU;
    const bool nfe = d.schema == TSchemaDFe::schresNFe || d.schema == TSchemaDFe::schprocNFe;
    // A search by NSU or by key accepts whatever schema carries a document key, because the user
    // asked for that one document; a search by last NSU takes only NF-e summaries and full NF-e
    // here.
    if ((nfe || porUmDocumento) && !d.resDFe.chDFe.isEmpty()) {
        e.chave = d.resDFe.chDFe;
        e.cnpj = d.resDFe.CNPJCPF;
        e.nome = d.resDFe.xNome;
        e.emissao = d.resDFe.dhEmi.toDateTime().date();
        e.valor = d.resDFe.vNF.toDouble();
        // When the parsed summary fields hold no value, a full NF-e still has its total in the
        // XML.
        if (e.valor == 0 && d.schema == TSchemaDFe::schprocNFe)
            e.valor = PrimeiroTextoXml(d.XML, QStringLiteral("vNF")).toDouble();
        return true;
    }
    // A cancellation is listed under the key of the NF-e it cancels, with the date of the event in
    // place of the issue date.
    if (d.schema == TSchemaDFe::schresEvento && d.resEvento.tpEvento == TfscTpEvento::teCancelamento &&
        !d.resEvento.chDFe.isEmpty()) {
        e.chave = d.resEvento.chDFe;
        e.cnpj = d.resEvento.CNPJCPF;
        e.nome = d.resDFe.xNome;
        e.emissao = d.resEvento.dhEvento.toDateTime().date();
        e.valor = d.resDFe.vNF.toDouble();
        return true;
    }
    return false;
}

// Inserts the document when its key is not listed; the new row's id (0: already listed or failed).
int insereDocumento(platform::db::Connection &conexao, const TDocumentoEncontrado &e, bool &listado,
                    const TAmbienteBuscaMDe &ambiente)
{
    // Set before the insert is tried, so that the caller can tell the two meanings of a 0 result
    // apart: already listed, or not written.
    listado = IdMDeDaChave(conexao, e.chave) != 0;
    if (listado)
        return 0;
    try {
        Transaction t(conexao);
        Query i(
            conexao,
            QStringLiteral("insert into TB_NFE_MDE (ID_MDE, ID_NFE, CNPJ, NOME, EMISSAO, VALOR, NSU) values "
                           "(null, :ID_NFE, :CNPJ, :NOME, :EMISSAO, :VALOR, :NSU) returning ID_MDE"),
            &t);
        i.param(QStringLiteral("ID_NFE")).setString(e.chave);
        i.param(QStringLiteral("CNPJ")).setString(e.cnpj);
        QString nome = e.nome;
        // An apostrophe becomes a space: "D'AVILA" is stored as "D AVILA".
        i.param(QStringLiteral("NOME")).setString(nome.replace(QLatin1Char('\''), QLatin1Char(' ')));
        if (e.emissao.isValid())
            i.param(QStringLiteral("EMISSAO")).setDate(e.emissao);
        else
            i.param(QStringLiteral("EMISSAO")).setNull();
        i.param(QStringLiteral("VALOR")).setDouble(e.valor);
        i.param(QStringLiteral("NSU")).setString(e.nsu);
        i.execute();
        const int id = i.field(QStringLiteral("ID_MDE")).asInteger();
        t.commit();
        return id;
    } catch (const std::exception &) {
        // A failed insert is recorded in the audit with key and NSU and is not thrown on, so one
        // bad document does not stop the rest of the page.
        shared::GravaAuditoria(conexao,
                               QStringLiteral("MDe (não gravou) -> Chave: ") + e.chave +
                                   QStringLiteral(" NSU: ") + e.nsu,
                               ambiente.build, 2, qint16(ambiente.idFuncionario));
        return 0;
    }
}

} // namespace

QString TextoMomentoMDe(const QDateTime &momento)
{
    // The pattern must stay equal to the one BuscaPendentesMDe parses with; a stored text that
    // does not parse counts as no earlier search and lifts the wait.
    return momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Runs one search and returns what the caller should show or select. A search by last NSU asks
// page after page, moving `ultNSU` forward in memory, and stores it when the paging ends; a search
// by NSU or key sends one request and leaves the stored NSU alone. The outer loop exists only to
// start the whole search again after a "503" error.
TResultadoBuscaMDe BuscaPendentesMDe(platform::db::Connection &conexao, TTipoBuscaMDe tipo,
                                     const TAmbienteBuscaMDe &ambiente)
{
    TResultadoBuscaMDe resultado;
    const bool porUltimo = tipo == TTipoBuscaMDe::Padrao || tipo == TTipoBuscaMDe::UltimoNSU;
    const bool porUmDocumento = !porUltimo;
    if (porUltimo) {
        const QString guardado = shared::LeParametro(conexao, kChaveUltimaBusca, 0, true).trimmed();
        const QDateTime ultima = QDateTime::fromString(guardado, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        // With 10:15:00 stored, a search at 11:14:59 is refused and one at 11:15:00 goes through.
        // An empty or unreadable text gives an invalid moment and no wait.
        if (ultima.isValid() && ambiente.agora() < ultima.addSecs(3600)) {
            MostraMensagem(
                QStringLiteral("A última consulta realizada foi em ") + TextoMomentoMDe(ultima) +
                    QStringLiteral(" e retornou consumo indevido.\rÉ necessário aguardar 1 hora depois "
                                   "da última consulta.\r\rConsulte novamente a partir de ") +
                    TextoMomentoMDe(ultima.addSecs(3600)),
                MessageKind::Information);
            return resultado;
        }
    }
    QString digitado;
    if (porUmDocumento) {
        const bool nsu = tipo == TTipoBuscaMDe::PorNSU;
        // A cancelled question, or no way to ask, ends with `executada` still false, which tells
        // the caller that no request was made.
        if (!ambiente.pergunta ||
            !ambiente.pergunta(
                nsu ? QStringLiteral("Consulta por NSU") : QStringLiteral("Consulta por Chave NFe"),
                nsu ? QStringLiteral("NSU a consultar: ") : QStringLiteral("Chave a consultar: "), digitado))
            return resultado;
        digitado = digitado.trimmed();
    }
    resultado.executada = true;
    const QString cnpj = shared::ApenasNumeros(DocumentoEmitente(conexao));
    int reinicios = 0;
    for (;;) {
        // A restart must not carry a selection over from the attempt before it.
        resultado.idSelecionar = 0;
        resultado.chaveSelecionar.clear();
        // Read again at each restart: pages taken before the error are asked for once more, and
        // their documents are then found by key instead of being inserted twice.
        QString ultNSU = ultNSUGuardado(conexao);
        resultado.ultimoNSU = ultNSU;
        bool encontrou = false;
        bool continua = true;
        bool reinicia = false;
        while (continua) {
            // Each request gets a newly configured component, so the changed time-out needs no
            // restoring.
            TFscNFe nfe;
            ConfiguraComponenteNFe(nfe, TfscModeloDF::moNFe, conexao);
            const int cUF = UFToCodigoUF(nfe.Config().WebServices.UF);
            nfe.Config().WebServices.TimeOut = 30000;
            // The answer is read anew by each request: taken after it.
            const auto resposta = [&nfe]() -> TRetDistDFeInt & {
                return nfe.WebServices().DistribuicaoDFe.retDistDFeInt();
            };
            try {
                switch (tipo) {
                case TTipoBuscaMDe::Padrao:
                case TTipoBuscaMDe::UltimoNSU:
                    nfe.DistribuicaoDFePorUltNSU(cUF, cnpj, ultNSU);
                    break;
                case TTipoBuscaMDe::PorNSU:
                    nfe.DistribuicaoDFePorNSU(cUF, cnpj, digitado);
                    break;
                case TTipoBuscaMDe::PorChave:
                    nfe.DistribuicaoDFePorChaveNFe(cUF, cnpj, digitado);
                    break;
                }
            } catch (const std::exception &e) {
                const QString texto = TextoErroNFe(e);
                // The component keeps the answer even when the call throws, so the status can
                // still be told apart here.
                const TRetDistDFeInt &ret = resposta();
                resultado.ultimoNSU = ultNSU;
                if (texto.contains(QLatin1String("503"))) {
                    // `reinicios` lives outside the outer loop, so the limit covers the whole
                    // call: the third error still restarts, the fourth is shown.
                    if (reinicios < kMaxReiniciosBusca) {
                        ++reinicios;
                        reinicia = true;
                        // Leaves the paging loop, not just the handler; the check of `reinicia`
                        // after it starts the search over.
                        break;
                    }
                    MostraMensagem(texto, MessageKind::Information);
                    continua = false;
                    break;
                }
                // Other failures end the paging, but the NSU reached by the earlier pages is still
                // stored below.
                if (ret.cStat != 656) {
                    MostraMensagem(texto, MessageKind::Information);
                    continua = false;
                    break;
                }
                // Status 656, refused for excess use, stores the NSU and the moment at once, and
                // then goes on to the common handling of the answer.
                if (porUltimo) {
                    if (!ret.ultNSU.isEmpty())
                        ultNSU = ret.ultNSU;
                    gravaUltNSU(conexao, ultNSU);
                    gravaUltimaBusca(conexao, ambiente.agora());
                }
            }
            const TRetDistDFeInt &ret = resposta();
            // Both statuses end the paging. When no document was accepted, the moment is stored as
            // well, which starts the one-hour wait for the next search by last NSU.
            if (ret.cStat == 137 || ret.cStat == 656) {
                continua = false;
                if (encontrou) {
                    MostraMensagem(QStringLiteral("Novos documentos encontrados, verifique."),
                                   MessageKind::Information);
                } else {
                    MostraMensagem(
                        QStringLiteral("Consulte novamente após 1 hora para verificar se tem novos "
                                       "documentos.\r\r") +
                            QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo,
                        MessageKind::Information);
                    gravaUltimaBusca(conexao, ambiente.agora());
                }
            } else {
                continua = porUltimo;
            }
            // The next request starts from here. An answer without an NSU keeps the former value,
            // so the position is not lost.
            if (porUltimo && !ret.ultNSU.isEmpty())
                ultNSU = ret.ultNSU;
            if (ret.cStat == 138) {
                for (const TdocZipCollectionItem &d : ret.docZip) {
                    TDocumentoEncontrado e;
                    if (!documentoDaLista(d, porUmDocumento, e))
                        continue;
                    bool listado = false;
                    const int id = insereDocumento(conexao, e, listado, ambiente);
                    if (id != 0 && porUmDocumento) {
                        resultado.idSelecionar = id;
                        continua = false;
                    }
                    // The document already has a row, so the key is handed back for the selection
                    // instead of a new id.
                    if (listado && porUmDocumento) {
                        MostraMensagem(QStringLiteral("Essa nota já está listada para manifestação."),
                                       MessageKind::Information);
                        resultado.chaveSelecionar = e.chave;
                    }
                    encontrou = true;
                }
            }
        }
        if (reinicia)
            continue;
        resultado.encontrou = encontrou;
        if (porUltimo) {
            gravaUltNSU(conexao, ultNSU);
            resultado.ultimoNSU = ultNSU;
        }
        return resultado;
    }
}

} // namespace tavil::fiscal
