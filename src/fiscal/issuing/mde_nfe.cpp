/*
 * Sends the recipient's manifest events for NF-e, fetches the XML of a document by key and saves
 * it as a file. A key leads through IdMDeDaChave to its TB_NFE_MDE row, and the events of that row
 * are kept in TB_NFE_MDE_EVENTOS. EnviaManifestacao adds an event row once the service has
 * accepted the event; BaixaXMLPorChave puts the XML into the event rows that exist, so the event
 * has to be recorded first for the XML to be kept. SalvaXMLDistribuicao writes the file and can
 * mark the document for import.
 */
#include "fiscal/issuing/mde_nfe.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/event_codes.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/eventos_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_distribuicao.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/fiscal_events.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;
using shared::MostraMensagem;

namespace {

TfscTpEvento tipoEvento(TTipoManifestacao tipo)
{
    switch (tipo) {
    case TTipoManifestacao::Ciencia:
        return TfscTpEvento::teManifDestCiencia;
    case TTipoManifestacao::Confirmacao:
        return TfscTpEvento::teManifDestConfirmacao;
    case TTipoManifestacao::Desconhecimento:
        return TfscTpEvento::teManifDestDesconhecimento;
    // Leaves the switch for the return at the end, which also serves as the result for a value
    // outside the enumeration.
    case TTipoManifestacao::NaoRealizada:
        break;
    }
    return TfscTpEvento::teManifDestOperNaoRealizada;
}

// The first text of an element of that local name in a document (empty without one).

} // namespace

QString CodigoManifestacao(TTipoManifestacao tipo)
{
    // Goes through the same mapping as the event that is sent, so the stored TIP_EVENTO and the
    // sent type cannot differ.
    return TpEventoToStr(tipoEvento(tipo));
}

QString DescricaoManifestacao(TTipoManifestacao tipo)
{
    switch (tipo) {
    case TTipoManifestacao::Ciencia:
        return QStringLiteral("Ciência da Emissão");
    case TTipoManifestacao::Confirmacao:
        return QStringLiteral("Confirmação da Operação");
    case TTipoManifestacao::Desconhecimento:
        return QStringLiteral("Desconhecimento da Operação");
    case TTipoManifestacao::NaoRealizada:
        break;
    }
    return QStringLiteral("Operação não realizada");
}

// Returns the lowest ID_MDE of the key, or 0 when it is not listed; callers rely on 0 never being
// a real row.
int IdMDeDaChave(platform::db::Connection &conexao, const QString &chave)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao,
            QStringLiteral("select first 1 ID_MDE from TB_NFE_MDE where ID_NFE = :CHAVE order by ID_MDE"),
            &t);
    q.param(QStringLiteral("CHAVE")).setString(chave);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

bool ConfirmacaoRegistrada(platform::db::Connection &conexao, const QString &chave)
{
    const int id = IdMDeDaChave(conexao, chave);
    if (id == 0)
        return false;
    // '210200' is the event code of the confirmation, the form in which EnviaManifestacao stores
    // TIP_EVENTO. Only the oldest such event is looked at.
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(
        conexao,
        QStringLiteral("select first 1 STATUS from TB_NFE_MDE_EVENTOS where ID_MDE = :ID and TIP_EVENTO = "
                       "'210200' order by ID_EVENTO"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // Duplicates count as well, because EnviaManifestacao stores their status 573 as "135".
    return !q.eof() && q.field(0).asString().trimmed() == QLatin1String("135");
}

// Checks the request, sends one event and records it if accepted. `Recusada` means that nothing
// was sent, `NaoConfirmada` that the service did not accept the event, `Gravada` that the row was
// committed. Exceptions from the call or the database are not caught here and reach the caller.
TDesfechoManifestacao EnviaManifestacao(platform::db::Connection &conexao, const QString &chave,
                                        TTipoManifestacao tipo, const QString &justificativa,
                                        bool *focarJustificativa)
{
    // Cleared first, so that it is true only for a justification of the wrong length.
    if (focarJustificativa)
        *focarJustificativa = false;
    if (chave.trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Atenção:\r\rSelecione uma NFe para manifestar.\rTente novamente."),
                       MessageKind::Information);
        return TDesfechoManifestacao::Recusada;
    }
    // Only the confirmation is checked for a repeat; the other kinds are sent, and the service
    // reports a duplicate itself.
    if (tipo == TTipoManifestacao::Confirmacao && ConfirmacaoRegistrada(conexao, chave)) {
        MostraMensagem(QStringLiteral("Essa NFe já foi manifestada com \"Confirmação da operação\"."),
                       MessageKind::Information);
        return TDesfechoManifestacao::Recusada;
    }
    // The manifest signs with the certificate the settings name now.
    RecarregaNumeroSerieCertificado(conexao);
    TFscNFe nfe;
    ConfiguraComponenteNFe(nfe, TfscModeloDF::moNFe, conexao);
    // Runs before the lot number is drawn from GEN_TB_NFE_CCE_ID further down.
    shared::SincronizaGeradorCCe();

    // The length is measured on the cleaned text because that is what is sent: removing characters
    // can take a text below the minimum. 15 and 255 characters pass, 14 and 256 are refused.
    const QString limpa = shared::TiraCaracteresEspeciais(justificativa);
    if (tipo == TTipoManifestacao::NaoRealizada && (limpa.size() < 15 || limpa.size() > 255)) {
        MostraMensagem(QStringLiteral("Atenção:\r\rA Manifestação deve possuir no mínimo 15 e no máximo 255 "
                                      "caracteres\rCorrija e tente novamente."),
                       MessageKind::Information);
        if (focarJustificativa)
            *focarJustificativa = true;
        return TDesfechoManifestacao::Recusada;
    }
    // The first two digits of an access key are the state code of the issuer: a key starting with
    // "35" sets SP.
    nfe.Config().SetUF(CodigoUFToUF(chave.left(2).toInt()));
    const QString lote = LoteEventoNFe(
        shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_NFE_CCE_ID"), 1), QDate::currentDate());
    // The list must hold this event alone, since the answer is read from its first element.
    nfe.EventoNFe.Evento.clear();
    TInfEvento &ev = nfe.EventoNFe.New().InfEvento;
    ev.chNFe = chave;
    // A first choice taken from the key; status 657 below replaces it.
    ev.setcOrgao(chave.left(2).toInt());
    ev.CNPJ = shared::ApenasNumeros(DocumentoEmitente(conexao));
    ev.dhEvento = platform::TDateTime::now();
    ev.tpEvento = tipoEvento(tipo);
    // The insert below writes the same sequence number as a literal 1, so the two have to change
    // together.
    ev.nSeqEvento = 1;
    ev.versaoEvento = QStringLiteral("1.00");
    ev.detEvento.xJust = tipo == TTipoManifestacao::NaoRealizada ? limpa : QString();

    const int tempoAnterior = nfe.Config().WebServices.TimeOut;
    nfe.Config().WebServices.TimeOut = 30000;
    // Puts the time-out back when the function ends, also when the sending throws. Declared after
    // `nfe`, it is destroyed before it, so its reference is still good.
    struct Restaura
    {
        TFscNFe &n;
        int t;
        ~Restaura() { n.Config().WebServices.TimeOut = t; }
    } restaura{nfe, tempoAnterior};
    nfe.EnviarEvento(lote.toLongLong());
    // Sent again just once and under the same lot number; a second refusal falls to the status
    // check below like any other.
    if (nfe.EventoNFe.Evento.front().RetInfEvento.cStat == 657) {
        // The event belongs to another organ: the answer names it.
        ev.setcOrgao(nfe.EventoNFe.Evento.front().RetInfEvento.cOrgao);
        nfe.EnviarEvento(lote.toLongLong());
    }
    // Bound after the possible second sending, so the checks and the row use the last answer.
    const TRetInfEvento &r = nfe.EventoNFe.Evento.front().RetInfEvento;
    // 573 reports that the event is already registered. Accepting it lets a manifest be recorded
    // whose first sending reached the service but left no row here.
    if (r.cStat != 135 && r.cStat != 155 && r.cStat != 573) {
        MostraMensagem(QStringLiteral("Atenção:\r\rManifestação não confirmada.\r\r        ") +
                           QString::number(r.cStat) + QStringLiteral("\r        ") + r.xMotivo +
                           QStringLiteral("\r\rCorrija conforme mensagem apresentada e tente novamente."),
                       MessageKind::Information);
        return TDesfechoManifestacao::NaoConfirmada;
    }
    const bool duplicado = r.cStat == 573;
    Transaction t(conexao);
    Query i(
        conexao,
        QStringLiteral("insert into TB_NFE_MDE_EVENTOS (ID_EVENTO, ID_MDE, DH_EV, ID_LOTE, NSEQEVENTO, "
                       "PROTOCOLO, STATUS, STATUS_DES, DH_AUT, TIP_EVENTO, DESC_EVENTO, JUSTIFICATIVA) "
                       "values (0, :ID_MDE, :DH_EV, :ID_LOTE, 1, :PROTOCOLO, :STATUS, :STATUS_DES, :DH_AUT, "
                       ":TIP_EVENTO, :DESC_EVENTO, :JUSTIFICATIVA)"),
        &t);
    // The key must be listed in TB_NFE_MDE beforehand: the id found here is what ties the event to
    // its document.
    i.param(QStringLiteral("ID_MDE")).setInteger(IdMDeDaChave(conexao, chave));
    i.param(QStringLiteral("DH_EV")).setDateTime(SemMilissegundos(ev.dhEvento.toDateTime()));
    i.param(QStringLiteral("ID_LOTE")).setString(lote);
    i.param(QStringLiteral("PROTOCOLO")).setString(r.nProt);
    // A duplicate is stored as "135" so that later checks see a registered event; only the
    // description keeps the difference.
    i.param(QStringLiteral("STATUS")).setString(duplicado ? QStringLiteral("135") : QString::number(r.cStat));
    i.param(QStringLiteral("STATUS_DES")).setString(r.xMotivo.left(150));
    // An answer without a usable registration time is stored as NULL rather than as an invalid
    // date.
    if (r.dhRegEvento.toDateTime().isValid())
        i.param(QStringLiteral("DH_AUT")).setDateTime(SemMilissegundos(r.dhRegEvento.toDateTime()));
    else
        i.param(QStringLiteral("DH_AUT")).setNull();
    i.param(QStringLiteral("TIP_EVENTO")).setString(CodigoManifestacao(tipo));
    // The cut can reach the suffix: "Desconhecimento da Operação (Duplicidade)" has 41 characters
    // and loses its closing bracket, while the confirmation's 37 fit.
    i.param(QStringLiteral("DESC_EVENTO"))
        .setString((DescricaoManifestacao(tipo) + (duplicado ? QStringLiteral(" (Duplicidade)") : QString()))
                       .left(40));
    i.param(QStringLiteral("JUSTIFICATIVA")).setString(justificativa);
    i.execute();
    t.commit();
    return TDesfechoManifestacao::Gravada;
}

// Asks the distribution for the key and stores the XML in the event rows of `idMde`. Pass `xml` in
// empty: it is written only when a document with `tpNF` "1" was stored, and the result is simply
// whether it holds text.
bool BaixaXMLPorChave(platform::db::Connection &conexao, int idMde, const QString &chave, QString &xml)
{
    TFscNFe nfe;
    ConfiguraComponenteNFe(nfe, TfscModeloDF::moNFe, conexao);
    const int cUF = UFToCodigoUF(nfe.Config().WebServices.UF);
    const QString cnpj = shared::ApenasNumeros(DocumentoEmitente(conexao));
    try {
        nfe.DistribuicaoDFePorChaveNFe(cUF, cnpj, chave);
    } catch (const std::exception &) {
        // Status 0 means that no answer was read, so the error goes on to the caller. With a
        // status the call did reach the service, and the message below explains the refusal.
        if (nfe.WebServices().DistribuicaoDFe.retDistDFeInt().cStat == 0)
            throw;
    }
    // The answer is read anew by each request: taken after it.
    const TRetDistDFeInt &ret = nfe.WebServices().DistribuicaoDFe.retDistDFeInt();
    if (ret.cStat != 138) {
        MostraMensagem(
            QStringLiteral("Rejeição \"") + QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo +
                QStringLiteral("\" pela SEFAZ!Será disponibilizado em até um (1) dia pela SEFAZ! Se "
                               "necessário, utilize a Chave de Acesso da NF-e para consultar a nota "
                               "no Portal Nacional e validar se o evento de Manifestação foi "
                               "vinculado a NF-e."),
            MessageKind::Information);
        return false;
    }
    if (ret.docZip.empty()) {
        MostraMensagem(QStringLiteral("Não existe registro para esta consulta."), MessageKind::Information);
        return false;
    }
    for (const TdocZipCollectionItem &doc : ret.docZip) {
        if (doc.resDFe.chDFe.isEmpty()) {
            MostraMensagem(QStringLiteral("Chave do documento fiscal eletrônico não encontrada."),
                           MessageKind::Information);
            return false;
        }
        // Three cases: "0" is an entry of the issuer and ends the download, "1" is stored, and a
        // document without the element, such as a summary, is passed over without a message.
        const QString tpNF = PrimeiroTextoXml(doc.XML, QStringLiteral("tpNF"));
        if (tpNF == QLatin1String("0")) {
            MostraMensagem(QStringLiteral("Este não é um documento de compra de mercadorias."),
                           MessageKind::Information);
            return false;
        }
        if (tpNF == QLatin1String("1")) {
            const QString recebido = TextoExatoDocumento(doc);
            Transaction t(conexao);
            Query u(conexao,
                    QStringLiteral("update TB_NFE_MDE_EVENTOS set XML = :XML where ID_MDE = :ID_MDE"), &t);
            u.param(QStringLiteral("XML")).setString(recebido);
            u.param(QStringLiteral("ID_MDE")).setInteger(idMde);
            u.execute();
            t.commit();
            // Set after the commit, so the caller receives only text that is in the database as
            // well.
            xml = recebido;
        }
    }
    return !xml.isEmpty();
}

QString TextoExatoDocumento(const TdocZipCollectionItem &documento)
{
    // The reader's text is written again by libxml2: the inflated bytes are the authority's own.
    QByteArray exatos;
    // `InfZip` is base64 text over gzip data. If it does not inflate, the text of the reader is
    // returned instead, so the result can differ in form but is not lost.
    return DescompactaGZip(QByteArray::fromBase64(documento.InfZip.toLatin1()), exatos)
               ? QString::fromUtf8(exatos)
               : documento.XML;
}

QString PastaXMLDistribuicao()
{
    QString pasta = platform::programFolder();
    // The separator is added only where it is missing: "C:/Loja" and "C:/Loja/" both lead to
    // "C:/Loja/XML/Distribuicao".
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + QStringLiteral("XML/Distribuicao");
}

bool SalvaXMLDistribuicao(platform::db::Connection &conexao, const QString &chave, const QString &xml,
                          bool mostrarLocal, bool importarAgora, QString *arquivo)
{
    if (xml.isEmpty()) {
        MostraMensagem(QStringLiteral("Não foi possível encontrar o XML no dataset."),
                       MessageKind::Information);
        return false;
    }
    // The key becomes the file name, so it has to be valid before the path is built.
    if (!ChaveNFeValida(chave)) {
        MostraMensagem(QStringLiteral("Chave de acesso inválida: o XML não foi salvo."),
                       MessageKind::Information);
        return false;
    }
    const QString pasta = PastaXMLDistribuicao();
    const QString nome = chave + QStringLiteral(".xml");
    const QString caminho = pasta + QLatin1Char('/') + nome;
    QDir().mkpath(pasta);
    // A file saved earlier for the same key is replaced, not kept beside the new one.
    QFile::remove(caminho);
    QFile f(caminho);
    const QByteArray bytes = xml.toUtf8();
    // The count is compared with the UTF-8 bytes, not the characters, since "ç" takes two bytes.
    // The flush brings out write errors that buffering would hide until the close. A folder that
    // could not be created shows up here as a failed open.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
        MostraMensagem(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QLatin1Char('.'),
                       MessageKind::Warning);
        return false;
    }
    f.close();
    // Set only after a complete write; on each failure above, the caller's path stays as it was.
    if (arquivo)
        *arquivo = caminho;
    if (mostrarLocal)
        MostraMensagem(QStringLiteral("XML salvo em:\r") + pasta + QLatin1Char('\r') + nome,
                       MessageKind::Information);
    // Marked last, so the document is not flagged for import before its file exists.
    if (importarAgora) {
        Transaction t(conexao);
        Query u(conexao, QStringLiteral("update TB_NFE_MDE set IMPORTAR_AGORA = 1 where ID_NFE = :CHAVE"),
                &t);
        u.param(QStringLiteral("CHAVE")).setString(chave);
        u.execute();
        t.commit();
    }
    return true;
}

} // namespace tavil::fiscal
