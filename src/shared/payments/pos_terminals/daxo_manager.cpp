#include "shared/payments/pos_terminals/daxo_manager.h"

#include <cmath>
#include <mutex>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/core/program_folder.h"
#include "platform/net/http_client.h"
#include "shared/payments/pos_terminals/daxo_manager_apoio.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared::pos {

namespace {

std::mutex g_mutexAmbiente;
TAmbienteDaxo g_ambiente;

const char *const kNomes[kQuantidadeIntegradoras] = {
    "Vero - Banrisul", "PagBank - PagSeguro", "Stone", "Cielo", "Rede", "Sicredi", "Caixa (azulzinha)"};
const char *const kCodigos[kQuantidadeIntegradoras] = {"VEROUP", "PAGBANK", "STONE", "CIELO",
                                                       "REDE",   "FISERV",  "FISERV"};

// A JSON string literal of the text (quoted and escaped).
QByteArray Texto(const QString &texto)
{
    QByteArray lista = QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact);
    return lista.mid(1, lista.size() - 2);
}

QByteArray Membro(const char *nome, const QByteArray &valor)
{
    return QByteArray("\"") + nome + "\":" + valor;
}

// The amount rounded to 4 decimals, "." as separator, no trailing zeros.
QByteArray Numero(double valor)
{
    QByteArray texto = QByteArray::number(std::round(valor * 10000.0) / 10000.0, 'f', 4);
    while (texto.endsWith('0'))
        texto.chop(1);
    if (texto.endsWith('.'))
        texto.chop(1);
    if (texto == "-0")
        texto = "0";
    return texto;
}

} // namespace

QString NomeIntegradora(int posicao)
{
    return posicao >= 0 && posicao < kQuantidadeIntegradoras ? QString::fromUtf8(kNomes[posicao]) : QString();
}

QString CodigoIntegradora(TIntegradoras integradora)
{
    const int posicao = int(integradora);
    return posicao >= 0 && posicao < kQuantidadeIntegradoras ? QString::fromLatin1(kCodigos[posicao])
                                                             : QString();
}

TAmbienteDaxo setAmbienteDaxo(TAmbienteDaxo ambiente)
{
    std::lock_guard lock(g_mutexAmbiente);
    std::swap(g_ambiente, ambiente);
    return ambiente;
}

QString TDaxo_Manager::Msg_TrocaFormaPIX()
{
    return QStringLiteral("O pagamento no Daxo foi feito com PIX.\r\nA forma de pagamento no sistema será "
                          "alterada para PIX também.");
}

QString TDaxo_Manager::PastaLog()
{
    return QDir(platform::programFolder()).filePath(QStringLiteral("LogDaxo")) + QLatin1Char('/');
}

TDaxo_Manager::TDaxo_Manager(const QString &IP_Daxo, const QString &Porta_Daxo, int TimeOutMin)
    : m_ip(IP_Daxo), m_porta(Porta_Daxo)
{
    {
        std::lock_guard lock(g_mutexAmbiente);
        m_ambiente = g_ambiente;
    }
    if (!m_ambiente.agora)
        m_ambiente.agora = [] { return QDateTime::currentDateTime(); };
    if (!m_ambiente.processaEventos)
        m_ambiente.processaEventos = [] {
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
        };
    QDir().mkpath(PastaLog());
    if (TimeOutMin < TimeOut_Min_MINIMO)
        m_timeOutMin = TimeOut_Min_DEFAULT;
    else if (TimeOutMin > TimeOut_Min_MAXIMO)
        m_timeOutMin = TimeOut_Min_MAXIMO;
    else
        m_timeOutMin = TimeOutMin;
}

TDaxo_Manager::~TDaxo_Manager()
{
    FechaAguarde();
}

void TDaxo_Manager::FechaAguarde() const
{
    if (m_ambiente.fechaAguarde)
        m_ambiente.fechaAguarde();
}

bool TDaxo_Manager::Valida_Daxo()
{
    QString texto;
    if (m_ip.isEmpty())
        texto =
            QStringLiteral("Nome/IP do servidor Daxo não configurado.\r\nInforme nas configurações do Daxo.");
    else if (m_porta.isEmpty())
        texto = QStringLiteral("Porta do Daxo não configurada.\r\nInforme nas configurações do Daxo.");
    if (texto.isEmpty())
        return true;
    FechaAguarde();
    MostraMensagem(texto, MessageKind::Information);
    return false;
}

QString TDaxo_Manager::Gera_transactionID(const QString &FCNPJ_Emitente, const TPayload &Pedido)
{
    const QDateTime agora = m_ambiente.agora();
    // The random part comes from the system's cryptographic generator: the id cannot be guessed by
    // another machine of the network answering for the server.
    const quint32 aleatorio = QRandomGenerator::system()->bounded(100000000u);
    const QString base =
        FCNPJ_Emitente + QLatin1Char('|') + Pedido.MachineSerial + QLatin1Char('|') + Pedido.SystemSerial +
        QLatin1Char('|') + QString::number(Pedido.DocModel) + QLatin1Char('|') +
        QString::number(Pedido.DocSerie) + QLatin1Char('|') + QString::number(Pedido.SaleNumber) +
        QLatin1Char('|') + platform::CurrToStr(platform::Currency::fromDouble(Pedido.Value)) +
        QLatin1Char('|') + agora.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('|') +
        agora.toString(QStringLiteral("HH:mm:ss:zzz")) + QLatin1Char('|') + QString::number(aleatorio);
    return QString::fromLatin1(
        QCryptographicHash::hash(base.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QByteArray TDaxo_Manager::CorpoPedido(const TPayload &Pedido, const QDate &hoje)
{
    QList<QByteArray> membros{
        Membro("transactionId", Texto(Pedido.transactionId)),
        Membro("cardAdministrator", Texto(Pedido.cardAdministrator)),
        Membro("systemSerial", Texto(Pedido.SystemSerial)),
        Membro("machineSerial", Texto(Pedido.MachineSerial)),
        Membro("saleNumber", QByteArray::number(Pedido.SaleNumber)),
        Membro("docModel", QByteArray::number(Pedido.DocModel)),
        Membro("docSerie", QByteArray::number(Pedido.DocSerie)),
        Membro("identification", Texto(Pedido.Identification)),
        Membro("docId", QByteArray::number(Pedido.docId)),
        Membro("activationCode", Texto(Pedido.activationCode)),
        Membro("printViaCardReceiptEstablishment",
               Pedido.printViaCardReceiptEstablishment ? "true" : "false"),
    };
    if (Pedido.Type != QLatin1String("BANRICOMPRAS")) {
        membros << Membro("type", Texto(Pedido.Type));
    } else {
        membros << Membro("type", Texto(QStringLiteral("DEBIT"))) << Membro("flag", Texto(Pedido.Type));
        if (Pedido.dt_PreDatado.isValid() && Pedido.Installments <= 1)
            membros << Membro("term", QByteArray::number(hoje.daysTo(Pedido.dt_PreDatado)));
    }
    if (Pedido.Type == QLatin1String("CREDIT") && Pedido.Installments > 1)
        membros << Membro("responsibleForInstallment", QByteArray::number(Pedido.responsibleForInstallment));
    membros << Membro("value", Numero(Pedido.Value))
            << Membro("installments", QByteArray::number(Pedido.Installments));
    return "{" + membros.join(',') + "}";
}

QString TDaxo_Manager::URL_EndPoint(EndPoint tipo) const
{
    const QString base = QStringLiteral("http://") + m_ip + QLatin1Char(':') + m_porta + QLatin1Char('/');
    switch (tipo) {
    case EndPoint::EnviaPedido:
        return base + QStringLiteral("api/daxo/send-payload-to-server");
    case EndPoint::Resposta:
        return base + QStringLiteral("api/daxo/get-server-response");
    case EndPoint::Impressao:
        return base + QStringLiteral("api/daxo/send-pdfbase64-to-server");
    }
    throw ErroDaxo(QStringLiteral("URL desse EndPoint não mapeado."));
}

bool TDaxo_Manager::ExecutaRequisicao(EndPoint tipo, const QByteArray &corpo)
{
    m_retornoReq.clear();
    m_errorReq.clear();
    const QString url = URL_EndPoint(tipo);
    if (url.isEmpty()) {
        m_errorReq = QStringLiteral("Não foi possível carregar a URL.");
        return false;
    }
    int codigo = 0;
    QString erro;
    try {
        platform::net::HttpClient cliente;
        const platform::net::HttpHeaders cabecalhos{{"Content-Type", "application/json"},
                                                    {"Accept", "*/*"},
                                                    {"Connection", "keep-alive"},
                                                    {"Cache-Control", "no-cache"},
                                                    {"Sec-Fetch-Mode", "cors"}};
        const auto resposta = cliente.post(url, corpo, cabecalhos);
        if (resposta.status < 400) {
            m_retornoReq = QString::fromUtf8(resposta.body);
            return !m_retornoReq.isEmpty();
        }
        codigo = resposta.status;
        // The error's message (the answer's status line), a line break and the error answer's body.
        erro = (resposta.statusLine.isEmpty() ? QStringLiteral("HTTP ") + QString::number(resposta.status)
                                              : QString::fromUtf8(resposta.statusLine)) +
               QStringLiteral("\r\n") + QString::fromUtf8(resposta.body);
    } catch (const platform::net::HttpError &e) {
        erro = e.message();
    }
    erro += QStringLiteral("\r\n\r\nURL: \r\n") + url;
    if (tipo != EndPoint::Impressao)
        erro += QStringLiteral("\r\n\r\nArgumentos: \r\n") + QString::fromUtf8(corpo);
    m_errorReq = QString::number(codigo) + QStringLiteral(" - ") + erro;
    return false;
}

bool TDaxo_Manager::Enviar_Pedido(const TPayload &Pedido)
{
    try {
        TPayload pedido = Pedido;
        if (pedido.MachineSerial.trimmed().isEmpty())
            throw ErroDaxo(QStringLiteral("Número de série do POS não informado."));
        if (pedido.Type == QLatin1String("CREDIT") && pedido.Installments > 12)
            throw ErroDaxo(QStringLiteral(
                "Número de parcelas inválido.\r\nPara CRÉDITO PARCELADO use parcelas entre 2 e 12."));
        if (!(pedido.Value > 0))
            throw ErroDaxo(QStringLiteral("Valor da transação com POS deve ser maior que zero."));
        if (pedido.Installments <= 0)
            pedido.Installments = 1;
        if (pedido.dt_PreDatado.isValid() && pedido.Type != QLatin1String("BANRICOMPRAS"))
            throw ErroDaxo(QStringLiteral("Pré-Datado permitido apenas com BANRICOMPRAS."));
        if (pedido.dt_PreDatado.isValid() && pedido.Installments > 1)
            throw ErroDaxo(QStringLiteral("Débito Pré-Datado permitido apenas com 1 parcela."));
        if (!ExecutaRequisicao(EndPoint::EnviaPedido, CorpoPedido(pedido, m_ambiente.agora().date())))
            throw ErroDaxo(m_retornoReq.isEmpty() ? m_errorReq : m_retornoReq);
        const auto doc = QJsonDocument::fromJson(m_retornoReq.toUtf8());
        if (!doc.isObject() || doc.object().value(QStringLiteral("connected")).toBool() != true)
            throw ErroDaxo(m_retornoReq);
        return true;
    } catch (const ErroDaxo &e) {
        FechaAguarde();
        MostraMensagem((ETeste ? MsgTesteSemSucesso() : QStringLiteral("O pedido não foi enviado.")) +
                           QStringLiteral("\r\n") + e.texto,
                       MessageKind::Information);
        return false;
    }
}

bool TDaxo_Manager::Enviar_Impressao(TIntegradoras Integradora, const QString &MachineSerial,
                                     const QString &SystemSerial, const QString &PDFBase64)
{
    try {
        if (MachineSerial.trimmed().isEmpty())
            throw ErroDaxo(QStringLiteral("Número de série do POS não informado."));
        if (PDFBase64.isEmpty())
            throw ErroDaxo(QStringLiteral("Arquivo PDF convertido para Base64 não informado."));
        QString pdf = PDFBase64;
        pdf.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        const QByteArray corpo = "{" + Membro("cardAdministrator", Texto(CodigoIntegradora(Integradora))) +
                                 "," + Membro("systemSerial", Texto(SystemSerial)) + "," +
                                 Membro("machineSerial", Texto(MachineSerial)) + "," +
                                 Membro("pdfBase64", Texto(pdf)) + "}";
        if (!ExecutaRequisicao(EndPoint::Impressao, corpo))
            throw ErroDaxo(m_retornoReq.isEmpty() ? m_errorReq : m_retornoReq);
        return true;
    } catch (const ErroDaxo &e) {
        m_errorReq = e.texto;
        return false;
    }
}

} // namespace tavil::shared::pos
