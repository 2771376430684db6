/*
 * Talks to the acquirer's conciliation API and turns a downloaded statement into a UTF-8 XML file.
 * The public requests all go through EnviarRequisicao, which builds the call for its Tipo and
 * leaves the outcome in members: the answer text, the failure text and, for a statement, the
 * unpacked bytes. Both texts are cleared when a request starts, so read them before the next one.
 * ExtratoAgenda works from the bytes and not from the text, because the encoding still has to be
 * settled when libxml2 parses them.
 */
#include "shared/payments/acquirer/stone_conciliacao.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringDecoder>

#include <libxml/tree.h>

#include "platform/core/program_folder.h"
#include "platform/net/inflate.h"
#include "shared/payments/acquirer/stone_http.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/stone_xml.h"

namespace tavil::shared::acquirer {

namespace {

QString pastaPrograma()
{
    return platform::programFolder() + QLatin1Char('/');
}

// The encoding libxml2 is told for a statement whose bytes do not say it: Windows-1252 for text that is not
// UTF-8 (a byte-order mark or the declaration otherwise decide).
const char *codificacaoDoExtrato(const QByteArray &bytes)
{
    // Null leaves the choice to the parser. Only the first 200 bytes are searched, since an XML
    // declaration stands at the very start.
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
        bytes.left(200).contains("encoding="))
        return nullptr;
    // The decoded text is dropped; only the error flag counts. A Windows-1252 "ç" is the single
    // byte E7, which is invalid UTF-8 before a plain letter, so such a text is reported as
    // WINDOWS-1252. Pure ASCII gives no error and returns null.
    QStringDecoder utf8(QStringConverter::Utf8);
    (void)utf8.decode(bytes);
    return utf8.hasError() ? "WINDOWS-1252" : nullptr;
}

} // namespace

void TConsulta_ConcessaoAcesso::LerJson(const QByteArray &texto)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    // Thrown before any field changes, so the object keeps its earlier contents. The second test
    // is needed because a text such as [] parses without error but is no object.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error(QStringLiteral("Resposta JSON inválida: %1")
                                     .arg(erro.error != QJsonParseError::NoError
                                              ? erro.errorString()
                                              : QStringLiteral("não é um objeto"))
                                     .toStdString());
    const QJsonObject o = doc.object();
    // A missing key is not an error: it gives an empty status here and an empty history below.
    CurrentAccessStatus = o.value(QStringLiteral("currentAccessStatus")).toString();
    // Without this, reading a second answer into the same object would add to the first one's
    // history.
    AccessRequestHistory.clear();
    for (const QJsonValue &v : o.value(QStringLiteral("accessRequestHistory")).toArray()) {
        const QJsonObject h = v.toObject();
        AccessRequestHistory.push_back({h.value(QStringLiteral("actionDate")).toString(),
                                        h.value(QStringLiteral("actionType")).toString()});
    }
}

QString TConsulta_ConcessaoAcesso::AsJson() const
{
    QJsonArray historico;
    for (const auto &h : AccessRequestHistory)
        historico.append(QJsonObject{{QStringLiteral("actionDate"), h.ActionDate},
                                     {QStringLiteral("actionType"), h.ActionType}});
    // QJsonObject keeps its keys sorted, so accessRequestHistory is written before
    // currentAccessStatus whatever the order here.
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("currentAccessStatus"), CurrentAccessStatus},
                                  {QStringLiteral("accessRequestHistory"), historico}})
            .toJson(QJsonDocument::Compact));
}

TStone_Conciliacao::TStone_Conciliacao(const QString &sStone_Code) : FsStone_Code(sStone_Code) {}

QString TStone_Conciliacao::GetUrl(Tipo tipo) const
{
    // An empty address gives an empty URL, which EnviarRequisicao reports as a failure before any
    // request is made.
    const QString base = ConfigStone().enderecoConciliacao;
    if (base.isEmpty())
        return {};
    const QString inicio = base + QStringLiteral("/v1/merchant/") + FsStone_Code;
    switch (tipo) {
    // Query and grant share one address; the GET or PUT chosen in EnviarRequisicao tells them
    // apart.
    case Tipo::Consulta:
    case Tipo::Concessao:
        return inicio + QStringLiteral("/access-authorization/");
    case Tipo::Arquivo:
        return inicio + QStringLiteral("/conciliation-file/");
    }
    throw std::runtime_error("URL desse EndPoint não mapeado.");
}

QString TStone_Conciliacao::PastaConciliacao()
{
    return pastaPrograma() + QStringLiteral("StoneConciliacao/");
}

QString TStone_Conciliacao::Msg_SemPermissaoPasta()
{
    return QStringLiteral("Sem permissão para escrever na pasta ") + pastaPrograma();
}

bool TStone_Conciliacao::EnviarRequisicao(Tipo tipo, const QString &sParametros)
{
    // Cleared first, so that a failure does not leave the previous answer looking like the current
    // one.
    sRetornoEnvio.clear();
    sErrorMessage.clear();
    const QString url = GetUrl(tipo);
    if (url.trimmed().isEmpty() || url.trimmed() == QLatin1String("FALSE")) {
        sErrorMessage =
            TextoFalhaStone(0, QStringLiteral("Não foi possível carregar a URL."), {}, url, sParametros);
        return false;
    }
    const TConfigStone cfg = ConfigStone();
    TPedidoHttpStone pedido;
    pedido.endereco = url;
    pedido.chave = QStringLiteral("CONCILIACAO_ENDERECO");
    pedido.parametros = sParametros;
    pedido.caBundle = cfg.caBundle;
    pedido.tempoLimiteSegundos = cfg.tempoLimiteSegundos;
    pedido.cabecalhos = CabecalhosBaseStone();
    pedido.cabecalhos.emplace_back("Authorization", "Bearer " + cfg.tokenConciliacao.toUtf8());
    pedido.cabecalhos.emplace_back("X-Authorization-Raw-Data", cfg.rawDataConciliacao.toUtf8());
    pedido.cabecalhos.emplace_back("X-Authorization-Encrypted-Data", cfg.encryptedDataConciliacao.toUtf8());
    pedido.cabecalhos.emplace_back("Sec-Fetch-Mode", "cors");
    pedido.cabecalhos.emplace_back("Content-Type", tipo == Tipo::Arquivo ? "text/xml" : "application/json");
    switch (tipo) {
    case Tipo::Consulta:
        pedido.metodo = "GET";
        break;
    case Tipo::Concessao:
        pedido.metodo = "PUT";
        // Also keeps the parameters out of the failure text below.
        pedido.comParametros = false;
        // an empty body, said so: the server does not wait for one
        pedido.cabecalhos.emplace_back("Content-Length", "0");
        break;
    case Tipo::Arquivo: {
        pedido.metodo = "GET";
        // the compressed answer may not be larger than the unpacked statement may be
        pedido.limiteCorpo = cfg.limiteExtratoBytes;
        // the program folder must take files before anything is asked
        const QString teste = pastaPrograma() + QStringLiteral("StoneTmp.gzip");
        QFile f(teste);
        // Both steps must work: creating the file shows that the folder can be written, and
        // removing it leaves no trace. remove() closes the open file first.
        if (!f.open(QIODevice::WriteOnly) || !f.remove()) {
            sErrorMessage = Msg_SemPermissaoPasta();
            return false;
        }
        break;
    }
    }
    const TRespostaHttpStone r = ExecutaHttpStone(pedido);
    if (!r.ok) {
        // Only a statement request gives a 307 this extra hint; other codes and other requests get
        // none.
        const QString extra = tipo == Tipo::Arquivo && r.codigo == 307
                                  ? QStringLiteral("Provavelmente o arquivo já foi baixado.")
                                  : QString();
        sErrorMessage = TextoFalhaStone(r.codigo, r.primeiroBloco, extra, url,
                                        pedido.comParametros ? sParametros : QString());
        return false;
    }
    switch (tipo) {
    case Tipo::Consulta:
        sRetornoEnvio = QString::fromUtf8(r.resposta.body);
        break;
    case Tipo::Concessao:
        // For the grant the status itself is the answer. ConcessaoAcesso turns the text back into
        // a number.
        sRetornoEnvio = QString::number(r.resposta.status);
        break;
    case Tipo::Arquivo: {
        // Unpacked into a local first, so a damaged or oversized answer leaves m_extratoAberto as
        // it was.
        QByteArray aberto;
        switch (platform::net::inflateLimited(r.resposta.body, cfg.limiteExtratoBytes, aberto)) {
        case platform::net::InflateResult::Ok:
            break;
        case platform::net::InflateResult::Damaged:
            sErrorMessage = TextoFalhaStone(
                0, QStringLiteral("O arquivo recebido da Stone não é um arquivo gzip válido."), {}, url,
                sParametros);
            return false;
        case platform::net::InflateResult::TooLarge:
            sErrorMessage = TextoFalhaStone(
                0,
                QStringLiteral("O arquivo de conciliação da Stone passa do limite de %1 MB configurado "
                               "(EXTRATO_LIMITE_MB da seção [STONE]); nada foi gravado.")
                    .arg(cfg.limiteExtratoBytes / (1024 * 1024)),
                {}, url, sParametros);
            return false;
        }
        // The raw bytes are kept beside the text because decoding a Windows-1252 statement as
        // UTF-8 would lose its accented letters. ExtratoAgenda saves from these bytes.
        m_extratoAberto = aberto;
        sRetornoEnvio = QString::fromUtf8(aberto);
        break;
    }
    }
    return true;
}

std::unique_ptr<TConsulta_ConcessaoAcesso>
TStone_Conciliacao::ConsultarConcessaoAcesso(const QDate &dtHistoricoDesde)
{
    // A null result means the request failed, with the reason in sErrorMessage.
    if (!EnviarRequisicao(Tipo::Consulta, QStringLiteral("status?since=") +
                                              dtHistoricoDesde.toString(QStringLiteral("yyyyMMdd"))))
        return nullptr;
    return LeRespostaJson<TConsulta_ConcessaoAcesso>(sRetornoEnvio, sErrorMessage);
}

TRetorno_ConcessaoAcesso TStone_Conciliacao::ConcessaoAcesso()
{
    if (!EnviarRequisicao(Tipo::Concessao, {}))
        return tretAcesso_Erro;
    const int status = sRetornoEnvio.toInt();
    // 200 means the access is granted now, while 202 means the request was accepted but is not
    // finished. Any other status that gets this far becomes an error that quotes the number.
    if (status == 200)
        return tretAcesso_Autorizado;
    if (status == 202)
        return tretAcesso_EMail;
    sErrorMessage = QStringLiteral("Erro desconhecido: ") + sRetornoEnvio + QStringLiteral(".");
    return tretAcesso_Erro;
}

bool TStone_Conciliacao::ExtratoAgenda(const QDate &dtDia)
{
    try {
        // The folder is made and checked before the request, so no statement is downloaded that
        // could not be stored.
        QDir().mkpath(PastaConciliacao());
        if (!QDir(PastaConciliacao()).exists())
            throw std::runtime_error(Msg_SemPermissaoPasta().toStdString());
        if (!EnviarRequisicao(Tipo::Arquivo, dtDia.toString(QStringLiteral("yyyyMMdd"))))
            return false;
        return SalvarBytesXML(dtDia, m_extratoAberto, codificacaoDoExtrato(m_extratoAberto));
    } catch (const std::exception &e) {
        // The exceptions raised here carry UTF-8 text from toStdString(), so this restores the
        // accents. Callers get false and a message instead of an exception.
        sErrorMessage = QString::fromUtf8(e.what());
        return false;
    }
}

QString TStone_Conciliacao::NomeArquivoXML(const QDate &dtDia)
{
    // The name depends on the day alone, so storing the same day again replaces its file.
    return PastaConciliacao() + QStringLiteral("Conciliação ") + dtDia.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".xml");
}

bool TStone_Conciliacao::SalvarXML(const QDate &dtDia, const QString &sXML)
{
    // the text is already decoded: the document is read as UTF-8 whatever its declaration says
    return SalvarBytesXML(dtDia, sXML.toUtf8(), "UTF-8");
}

bool TStone_Conciliacao::SalvarBytesXML(const QDate &dtDia, const QByteArray &bytes, const char *codificacao)
{
    const DocStone doc = LeDocumentoStone(bytes, codificacao);
    xmlChar *saida = nullptr;
    int tamanho = 0;
    // Writes the document out in UTF-8 whatever encoding it came in; the final 0 adds no
    // indentation.
    xmlDocDumpFormatMemoryEnc(doc.get(), &saida, &tamanho, "UTF-8", 0);
    // A copy is taken because the next line frees libxml2's buffer.
    const QByteArray gravado(reinterpret_cast<const char *>(saida), tamanho);
    xmlFree(saida);
    QDir().mkpath(PastaConciliacao());
    // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failed
    // write leaves an earlier file for the day intact.
    QSaveFile arquivo(NomeArquivoXML(dtDia));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(gravado) != gravado.size() || !arquivo.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(NomeArquivoXML(dtDia), arquivo.errorString())
                                     .toStdString());
    return QFile::exists(NomeArquivoXML(dtDia));
}

QTime TStone_Conciliacao::HoraDispon_Arquivo()
{
    return QTime(5, 0, 0);
}

QString TStone_Conciliacao::Msg_HoraDispon()
{
    // Gives "a partir das 05:00 hrs da manhã", following the hour set in HoraDispon_Arquivo.
    return QStringLiteral("a partir das ") + HoraDispon_Arquivo().toString(QStringLiteral("HH:mm")) +
           QStringLiteral(" hrs da manhã");
}

QString TStone_Conciliacao::ErrorMessage() const
{
    // "Erro desconhecido: 204." comes back unchanged. With no error stored the result is a lone
    // ".", so this is meant to be read after a failure.
    if (sErrorMessage.endsWith(QLatin1Char('.')))
        return sErrorMessage;
    return sErrorMessage + QLatin1Char('.');
}

} // namespace tavil::shared::acquirer
