/*
 * Sends one fiscal document's XML to the archive on a worker thread and stamps the matching
 * database row when it is accepted. The constructor fixes the document and its date; the thread
 * then opens a connection, checks the terms and the switch of the document's kind, posts the form
 * and handles the answer. Keys listed in the answer lose their stamps before the document's own
 * stamp is set. The outcome is kept in m_resultado, which the waiting caller reads only after the
 * thread has ended, so the field needs no lock.
 */
#include "shared/document_archive/archive_upload.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include <nlohmann/json.hpp>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/net/http_client.h"
#include "platform/net/multipart_form.h"
#include "shared/document_archive/archive_service.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::Query;

namespace {

// Which row carries the stamp: the sale itself or one of the two cancellation tables.
enum class TabelaEnvio { Venda, CancelamentoNFe, CancelamentoSAT };

// What the XML is: parsed (no DTD, no external entities), element names compared without prefixes.
TabelaEnvio tabelaDoXml(const QByteArray &xml)
{
    QXmlStreamReader leitor(xml);
    bool evento = false;
    // atEnd() also becomes true on a parse error, so a broken or empty XML ends the loop and the
    // result rests on what was found so far, the sale by default.
    while (!leitor.atEnd()) {
        if (leitor.readNext() != QXmlStreamReader::StartElement)
            continue;
        // This element decides at once, whereas a cancellation event is only noted and the scan
        // goes on, so a CFeCanc found later still wins.
        if (leitor.name() == QLatin1String("CFeCanc"))
            return TabelaEnvio::CancelamentoSAT;
        // The text is read only for this element, because readElementText moves the reader on to
        // the end tag. Another event type, such as 110110 (a correction letter), leaves the sale
        // as the target.
        if (leitor.name() == QLatin1String("tpEvento") &&
            leitor.readElementText(QXmlStreamReader::SkipChildElements).trimmed() == QLatin1String("110111"))
            evento = true;
    }
    return evento ? TabelaEnvio::CancelamentoNFe : TabelaEnvio::Venda;
}

// Only the fixed words null and current_timestamp go in through arg(); the sale's number stays a
// bound parameter. Cancellation rows are reached through TB_NFE, so those of every TB_NFE row of
// the sale are changed.
QString sqlDaTabela(TabelaEnvio tabela, bool nulo)
{
    const QString valor = nulo ? QStringLiteral("null") : QStringLiteral("current_timestamp");
    switch (tabela) {
    case TabelaEnvio::CancelamentoSAT:
        return QStringLiteral(
                   "update TB_SAT_CANC set ENVIO_API = %1 where ID_REGISTRO in (select ID_REGISTRO from "
                   "TB_NFE where ID_NFVENDA = :id_doc)")
            .arg(valor);
    case TabelaEnvio::CancelamentoNFe:
        return QStringLiteral(
                   "update TB_NFE_CANC set ENVIO_API = %1 where ID_REGISTRO in (select ID_REGISTRO from "
                   "TB_NFE where ID_NFVENDA = :id_doc)")
            .arg(valor);
    case TabelaEnvio::Venda:
        break;
    }
    return QStringLiteral("update TB_NFVENDA set ENVIO_API = %1 where ID_NFVENDA = :id_doc").arg(valor);
}

// One statement in a transaction of its own, committed.
void executaMarcacao(Connection &conexao, const QString &sql, int idDoc)
{
    // The number of changed rows is not checked: an id that matches nothing commits without an
    // error.
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readWrite());
    Query q(conexao, sql, &t);
    q.param(QStringLiteral("id_doc")).setInteger(idDoc);
    q.execute();
    t.commit();
}

// Gives the name of the parameter that switches the kind on. The comparison is exact, so "055" or
// a blank gives an empty name, which motivoSemEnvio reports as a model without upload.
QString tipoDoModelo(const QString &modelo)
{
    if (modelo == QLatin1String("65"))
        return QStringLiteral("API_ENVIO_NFCE");
    if (modelo == QLatin1String("55"))
        return QStringLiteral("API_ENVIO_NFE");
    if (modelo == QLatin1String("59"))
        return QStringLiteral("API_ENVIO_SAT");
    return {};
}

// Why a document of that kind (API_ENVIO_...) would not be sent; empty when it would.
QString motivoSemEnvio(Connection &conexao, const QString &tipoEnvio)
{
    // The model is tested first because that needs no database. The terms come before the switch,
    // so when both are missing the user is told about the terms.
    if (tipoEnvio.isEmpty())
        return QStringLiteral("Modelo de documento sem envio para o Notelio.");
    if (!TermosNotelioAceitos(conexao))
        return QStringLiteral("Os termos de uso do Notelio não foram aceitos.");
    if (LeParametro(conexao, tipoEnvio, 0, true).trimmed() != QLatin1String("S"))
        return QStringLiteral("O envio deste tipo de documento para o Notelio não está ativado.");
    return {};
}

} // namespace

QString MotivoSemEnvioApi(Connection &conexao, const QString &pModelo)
{
    return motivoSemEnvio(conexao, tipoDoModelo(pModelo));
}

QString SqlMarcaEnvio(const QByteArray &xml, bool nulo)
{
    return sqlDaTabela(tabelaDoXml(xml), nulo);
}

void DesmarcaEnvio(const QString &chave, Connection &conexao)
{
    if (chave.size() > 44)
        return;
    int idVenda = 0;
    {
        Query q(conexao, QStringLiteral("select id_nfvenda from tb_nfe where id_nfe=:id_nfe"));
        q.param(QStringLiteral("id_nfe")).setString(chave);
        q.open();
        if (!q.eof())
            idVenda = q.field(0).asInteger();
    }
    // An unknown key leaves `idVenda` at 0 and ends here without an update. The updates below
    // commit separately, so the first one stands if the second fails.
    if (idVenda <= 0)
        return;
    if (chave.size() != 21)
        executaMarcacao(conexao, sqlDaTabela(TabelaEnvio::CancelamentoNFe, true), idVenda);
    executaMarcacao(conexao, sqlDaTabela(TabelaEnvio::Venda, true), idVenda);
}

TThreadEnviaDadosApi::TThreadEnviaDadosApi(const QByteArray &pXml, const QString &aChave, int pIdNFVenda,
                                           bool pProduction, const QString &pModelo,
                                           const QString &pSuportDate)
    : m_tipoEnvio(tipoDoModelo(pModelo)), m_xml(pXml), m_idNFVenda(pIdNFVenda), m_producao(pProduction),
      m_chave(aChave)
{
    // Checked here so that a wrong date throws in the creating thread, not in the worker:
    // "05/03/2024" is kept as "2024-03-05", while "31/02/2024" throws.
    const QDate data = QDate::fromString(pSuportDate.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        throw std::invalid_argument("'" + pSuportDate.toStdString() + "' is not a valid date");
    m_dtSuporte = data.toString(QStringLiteral("yyyy-MM-dd"));
}

void TThreadEnviaDadosApi::Inicia(const QByteArray &pXml, const QString &aChave, int pIdNFVenda,
                                  bool pProduction, const QString &pModelo, const QString &pSuportDate)
{
    // A bad date throws here, before a thread is started. The object belongs to the creating
    // thread, so deleteLater needs that thread's event loop to run.
    auto *t = new TThreadEnviaDadosApi(pXml, aChave, pIdNFVenda, pProduction, pModelo, pSuportDate);
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}

TResultadoEnvioApi TThreadEnviaDadosApi::EnviaAguardando(const QByteArray &pXml, const QString &aChave,
                                                          int pIdNFVenda, bool pProduction,
                                                          const QString &pModelo, const QString &pSuportDate)
{
    TThreadEnviaDadosApi envio(pXml, aChave, pIdNFVenda, pProduction, pModelo, pSuportDate);
    if (!QCoreApplication::instance()) {
        // no event loop to keep serving: just wait
        envio.start();
        envio.wait();
        return envio.Resultado();
    }
    QEventLoop espera;
    // Queued, so the quit arrives as an event: if the worker ends between the isFinished() test
    // and exec(), the loop still receives it and does not wait forever.
    connect(&envio, &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    envio.start();
    if (!envio.isFinished())
        espera.exec();
    // The finished signal is emitted while the thread is still winding up. Waiting makes sure it
    // has ended before the result is read and the object on the stack is destroyed.
    envio.wait();
    return envio.Resultado();
}

void TThreadEnviaDadosApi::recusa(const QString &motivo)
{
    m_resultado.situacao = TResultadoEnvioApi::Situacao::Recusado;
    m_resultado.motivo = motivo;
}

void TThreadEnviaDadosApi::Execute()
{
    // The default situation is Ignorado, so the exits for the model, the terms and the switch set
    // only a reason.
    m_resultado = {};
    try {
        if (m_tipoEnvio.isEmpty()) {
            m_resultado.motivo = QStringLiteral("Modelo de documento sem envio para o Notelio.");
            return;
        }
        Connection connThread;
        if (!ConectaTrabalhador(connThread)) {
            recusa(QStringLiteral("Não foi possível conectar ao banco de dados."));
            return;
        }
        m_resultado.motivo = motivoSemEnvio(connThread, m_tipoEnvio);
        if (!m_resultado.motivo.isEmpty())
            return;
        // A refusal noted inside EnviaXml keeps its own text; the general one below applies when
        // false came back without a reason.
        if (EnviaXml(connThread, LeConfiguracaoNotelio()))
            m_resultado.situacao = TResultadoEnvioApi::Situacao::Aceito;
        else if (m_resultado.situacao != TResultadoEnvioApi::Situacao::Recusado)
            recusa(QStringLiteral("O Notelio não confirmou o recebimento do XML."));
    } catch (const std::exception &erro) {
        // An exception leaving the thread's body would end the program, so it becomes a logged
        // refusal that the waiting caller can show.
        qWarning().noquote() << "Notelio: envio do XML não realizado:" << erro.what();
        recusa(QStringLiteral("Envio do XML não realizado: ") + QString::fromUtf8(erro.what()));
    }
}

bool TThreadEnviaDadosApi::EnviaXml(Connection &connThread, const ConfiguracaoNotelio &config)
{
    if (m_xml.trimmed().isEmpty()) {
        recusa(QStringLiteral("O XML do documento está vazio."));
        return false;
    }
    // One flag picks both address and token. They must stay a pair, or the token of one
    // environment would go to the other.
    const QString base = m_producao ? config.urlProducao : config.urlHomologacao;
    const QString token = m_producao ? config.tokenProducao : config.tokenHomologacao;
    if (base.isEmpty()) {
        recusa(QStringLiteral("O endereço do Notelio não está configurado."));
        return false;
    }
    if (const QString semHttps = RecusaSemHttps(base, QStringLiteral("ao Notelio")); !semHttps.isEmpty()) {
        qWarning().noquote() << "Notelio:" << semHttps;
        recusa(semHttps);
        return false;
    }

    platform::net::MultipartForm corpo;
    // Sale 123 with the random number 7 gives 123_0007.xml; the random part runs from 0 to 999,
    // padded to four digits.
    const QString nome = QStringLiteral("%1_%2.xml")
                             .arg(m_idNFVenda)
                             .arg(QRandomGenerator::global()->bounded(1000), 4, 10, QLatin1Char('0'));
    corpo.addFile(QStringLiteral("file"), nome, QByteArrayLiteral("text/xml"), m_xml);
    corpo.addField(QStringLiteral("supportDate"), m_dtSuporte.toUtf8());
    // In a 44-digit access key the first 6 digits hold the state and the year and month of issue,
    // and the next 14 the issuer's CNPJ: a key starting 35240512345678000195 gives 12345678000195.
    corpo.addField(QStringLiteral("identification"), m_chave.mid(6, 14).toUtf8());
    corpo.addField(QStringLiteral("docKey"), m_chave.toUtf8());

    platform::net::HttpClientOptions opcoes = OpcoesClienteNotelio(config);
    // The limit is read at this point, so a caller that wants another value sets it before
    // start().
    opcoes.timeoutMilliseconds = tempoLimiteMs;
    platform::net::HttpClient cliente(opcoes);
    platform::net::HttpResponse resposta;
    try {
        resposta = cliente.post(base + QStringLiteral("tavil.send-xml"), corpo.body(),
                                {{QByteArrayLiteral("Content-Type"), corpo.contentType()},
                                 {QByteArrayLiteral("tavil-authorization"), token.toUtf8()}});
    } catch (const platform::net::HttpError &erro) {
        qWarning().noquote() << "Notelio: falha no envio do XML:" << erro.message();
        recusa(QStringLiteral("Falha na comunicação com o Notelio: ") + erro.message());
        return false;
    }
    // The status is judged twice. Outside 2xx the body is not read; a 2xx other than 200 still has
    // its list applied and then counts as refused. With 202 and one listed key, that key is
    // cleared and this document gets no stamp.
    if (resposta.status < 200 || resposta.status > 299) {
        qWarning().noquote() << "Notelio: o serviço recusou o XML com o código" << resposta.status;
        recusa(QStringLiteral("O Notelio recusou o XML (código %1).").arg(resposta.status));
        return false;
    }
    shared::json_campos::Json lista;
    QString invalida;
    shared::json_campos::leJson(resposta.body, lista, invalida);
    // An empty array is a valid answer and clears nothing. A JSON object is refused even with
    // status 200, and no stamp is set.
    if (!lista.is_array()) {
        qWarning().noquote() << "Notelio: resposta inválida do serviço ao envio do XML";
        recusa(QStringLiteral("Resposta inválida do Notelio ao envio do XML."));
        return false;
    }
    // Clearing comes before stamping, so a document that is both listed and accepted in this
    // exchange ends up stamped. Entries that are not strings are skipped.
    for (const auto &item : lista)
        if (item.is_string())
            DesmarcaEnvio(QString::fromStdString(item.get<std::string>()), connThread);
    if (resposta.status != 200) {
        recusa(QStringLiteral("O Notelio não aceitou o XML (código %1).").arg(resposta.status));
        return false;
    }
    try {
        // The archive already has the XML at this point, so a failed stamp cannot take it back:
        // the outcome is Recusado, with a text that tells both facts.
        executaMarcacao(connThread, SqlMarcaEnvio(m_xml, false), m_idNFVenda);
    } catch (const platform::db::DbError &erro) {
        qWarning().noquote() << "Notelio: envio do XML não marcado:" << erro.message();
        recusa(QStringLiteral("O XML foi recebido pelo Notelio, mas o envio não foi registrado: ") +
               erro.message());
        return false;
    }
    return true;
}

} // namespace tavil::shared
