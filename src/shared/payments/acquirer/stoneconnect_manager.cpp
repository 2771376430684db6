/*
 * Builds the JSON requests of the order API, sends them with the private key as Basic
 * authentication and turns the answers into order objects. The public calls check their input, go
 * through ExecutaRequisicao and leave the outcome in m_retorno: after a null or false result the
 * reason is there, and MsgUltimoRetorno formats it. The key must be set before the first request.
 * The id of a new order goes into a text file and leaves it once the order is closed, so an order
 * left open can be closed in a later run.
 */
#include "shared/payments/acquirer/stoneconnect_manager.h"

#include <stdexcept>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include "platform/core/cp1252.h"
#include "platform/core/program_folder.h"
#include "shared/payments/acquirer/stone_http.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/webhooks_manager.h"

namespace tavil::shared::acquirer {

namespace {

using Json = nlohmann::ordered_json;

// Carries a refusal to the catch blocks of the public calls. The text is held as UTF-8, which is
// why they read what() back with fromUtf8.
class ErroStone : public std::runtime_error
{
public:
    explicit ErroStone(const QString &m) : std::runtime_error(m.toStdString()) {}
};

std::string utf8(const QString &t)
{
    return t.toStdString();
}

QByteArray json(const Json &j)
{
    return QByteArray::fromStdString(j.dump());
}

const char *textoTipo(int tipo)
{
    switch (tipo) {
    case 1:
        return "debit";
    case 2:
        return "credit";
    default:
        return "voucher";
    }
}

QString semCrLf(QString texto)
{
    return texto.remove(QStringLiteral("\r\n"));
}

// QSaveFile writes to a temporary file and replaces the real one at commit(), so an interrupted
// write leaves the former list intact. When the file cannot be opened the caller is not told and
// goes on.
void gravaPendentes(const QStringList &ids)
{
    QSaveFile f(TStoneConnect_Manager::ArquivoPendentes());
    if (!f.open(QIODevice::WriteOnly))
        return;
    for (const QString &id : ids)
        f.write(id.toUtf8() + "\r\n");
    f.commit();
}

void acrescentaPendente(const QString &id)
{
    QStringList ids = TStoneConnect_Manager::PedidosPendentes();
    if (ids.contains(id))
        return;
    ids << id;
    gravaPendentes(ids);
}

// Without a file there is nothing to take out, and none is created; the file is rewritten just
// when the id was in it.
void retiraPendente(const QString &id)
{
    if (!QFile::exists(TStoneConnect_Manager::ArquivoPendentes()))
        return;
    QStringList ids = TStoneConnect_Manager::PedidosPendentes();
    if (ids.removeAll(id) > 0)
        gravaPendentes(ids);
}

} // namespace

// The executable's base name is part of the path, so programs with different names in one folder
// do not share a list. Without an application object the name falls back to "tavil".
QString TStoneConnect_Manager::ArquivoPendentes()
{
    QString programa = QCoreApplication::instance()
                           ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                           : QString();
    if (programa.isEmpty())
        programa = QStringLiteral("tavil");
    return platform::programFolder() + QStringLiteral("/Stone_") + programa + QStringLiteral(".txt");
}

QStringList TStoneConnect_Manager::PedidosPendentes()
{
    QFile f(ArquivoPendentes());
    QStringList ids;
    if (!f.open(QIODevice::ReadOnly))
        return ids;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        // trimmed() also takes off the carriage return that split('\n') leaves at the end of an
        // id.
        const QString id = QString::fromUtf8(linha).trimmed();
        if (!id.isEmpty() && !ids.contains(id))
            ids << id;
    }
    return ids;
}

// raw() counts ten-thousandths, and the 50 added or subtracted before the division rounds half a
// cent away from zero. For 1,005 the raw value is 10050; plus 50 it is 10100, and divided by 100
// it gives 101 cents.
qint64 TStoneConnect_Manager::ValorEmCentavos(platform::Currency valor)
{
    // two decimals, the digits alone ("0,05" -> "005" -> 5)
    const qint64 centavos = (valor.raw() + (valor.raw() >= 0 ? 50 : -50)) / 100;
    return centavos;
}

// Direct payment adds payment_setup, which fixes the card type; in listing mode it is left out, so
// p.tipo and the instalments are not sent. ordered_json keeps members in the order they are added,
// so moving a line changes the body.
QByteArray TStoneConnect_Manager::CorpoPedido(TStone2_0_TipoIntegracao tipo, const TPreTransacao_Pag &p,
                                              const QStringList *seriais, bool imprimirRecibo)
{
    const int parcelas = p.parcelamento <= 0 ? 1 : p.parcelamento;
    const QString nome = p.sNome_Cliente.trimmed().isEmpty() ? QStringLiteral("Consumidor") : p.sNome_Cliente;
    Json cliente = {{"name", utf8(nome)}};
    if (!p.sEmail_Cliente.isEmpty())
        cliente["email"] = utf8(p.sEmail_Cliente);
    Json corpo;
    corpo["customer"] = cliente;
    corpo["items"] = Json::array(
        {Json{{"amount", ValorEmCentavos(p.valor)}, {"description", utf8(p.descricao)}, {"quantity", "1"}}});
    corpo["closed"] = false;
    Json poi;
    poi["visible"] = true;
    poi["print_order_receipt"] = imprimirRecibo;
    // A null list and an empty one both give an empty array: the order then names no terminal.
    Json lista = Json::array();
    if (seriais) {
        for (const QString &s : *seriais)
            lista.push_back(utf8(s));
    }
    poi["devices_serial_number"] = lista;
    if (tipo == ts2tp_PgtoDireto) {
        Json setup = {{"type", textoTipo(p.tipo)}};
        // Instalments go with credit alone. With parcelamento 3 and tipo_parcelamento 2 the setup
        // gets installments 3 and installment_type "issuer"; with parcelamento 0 or 1 it gets
        // installments 1 and no installment_type.
        if (p.tipo == 2) {
            setup["installments"] = parcelas;
            if (parcelas > 1)
                setup["installment_type"] = p.tipo_parcelamento == 2 ? "issuer" : "merchant";
        }
        poi["payment_setup"] = setup;
    }
    poi["display_name"] = utf8(p.descricao);
    corpo["poi_payment_settings"] = poi;
    return json(corpo);
}

void TStoneConnect_Manager::FalhaSistema(const QString &mensagem)
{
    m_retorno.Codigo = 999;
    m_retorno.Retorno = QStringLiteral("Erro do sistema");
    m_retorno.ErrorMessage = mensagem;
}

// Sends one request and replaces m_retorno on every return. True means the request succeeded and
// brought a body, or that a print request succeeded with or without one; Retorno then holds the
// body without its CR LF pairs.
bool TStoneConnect_Manager::ExecutaRequisicao(EndPoint tipo, const QByteArray &corpo, const QString &id)
{
    if (FsChavePrivada.trimmed().isEmpty()) {
        m_retorno = {999, {}, QStringLiteral("Chave Privada não definida.")};
        return false;
    }
    const TConfigStone cfg = ConfigStone();
    QString base;
    QString resto;
    QByteArray metodo;
    switch (tipo) {
    case EndPoint::Criar:
        base = cfg.enderecoPedidos + cfg.basePedidos;
        metodo = "POST";
        break;
    case EndPoint::Fechar:
        base = cfg.enderecoPedidos + cfg.basePedidos;
        resto = id + QStringLiteral("/closed");
        metodo = "PATCH";
        break;
    case EndPoint::Imprimir:
        base = cfg.enderecoPedidos + cfg.baseImpressao;
        resto = id + QStringLiteral("/prints");
        metodo = "POST";
        break;
    case EndPoint::Obter:
        base = cfg.enderecoPedidos + cfg.basePedidos;
        resto = id;
        metodo = "GET";
        break;
    }
    // The address is tested by itself because base already has the path appended and may be
    // non-empty without it.
    if (cfg.enderecoPedidos.isEmpty()) {
        m_retorno = {999, {}, QStringLiteral("Não foi possível carregar a URL.")};
        return false;
    }
    const QString url = base + resto;
    TPedidoHttpStone pedido;
    pedido.metodo = metodo;
    pedido.endereco = url;
    pedido.chave = QStringLiteral("PEDIDOS_ENDERECO");
    pedido.comParametros = false;
    pedido.corpo = corpo;
    pedido.caBundle = cfg.caBundle;
    pedido.tempoLimiteSegundos = cfg.tempoLimiteSegundos;
    pedido.cabecalhos = CabecalhosBaseStone();
    // Basic authentication takes "user:password"; the key is the user and the password is empty,
    // hence the colon added before the Base64 encoding.
    pedido.cabecalhos.emplace_back(
        "Authorization", "Basic " + platform::toCp1252(FsChavePrivada + QLatin1Char(':')).toBase64());
    pedido.cabecalhos.emplace_back("ServiceRefererName", cfg.refererId.toUtf8());
    pedido.cabecalhos.emplace_back("Sec-Fetch-Mode", "cors");
    pedido.cabecalhos.emplace_back("Content-Type", "application/json; charset=utf-8");
    const TRespostaHttpStone r = ExecutaHttpStone(pedido);
    if (r.ok) {
        const QString resposta = QString::fromUtf8(r.resposta.body);
        if (!resposta.isEmpty() || tipo == EndPoint::Imprimir) {
            m_retorno = {r.resposta.status, semCrLf(resposta), {}};
            return true;
        }
    }
    // An empty answer to a request that must return the order is a failure of its own: it is recorded as
    // such, so the caller never shows the outcome of an earlier request as the answer to this one.
    // an error answer of the order API is shown whole: its status line and every line of its body
    QString texto = r.ok ? QStringLiteral("A Stone não retornou dados (HTTP %1).").arg(r.resposta.status)
                    : r.linhaStatus.isEmpty()
                        ? r.primeiroBloco
                        : r.linhaStatus + QStringLiteral("\r\n") + QString::fromUtf8(r.resposta.body);
    texto +=
        QStringLiteral("\r\n\r\nURL: \r\n") + (url.size() > 50 ? base + QStringLiteral("\r\n") + resto : url);
    // The body of a print request is left out of the message because it holds the whole picture in
    // Base64.
    if (!corpo.isEmpty() && tipo != EndPoint::Imprimir)
        texto += QStringLiteral("\r\n\r\nArgumentos: \r\n") + QString::fromUtf8(corpo);
    m_retorno = {r.ok ? r.resposta.status : r.codigo, {}, texto};
    return false;
}

// The checks run before anything is sent: credit above 12 instalments and amounts of zero or less
// are refused. Credit with 0 or 1 instalments passes, as CorpoPedido sends both as a single
// payment.
std::unique_ptr<TStone2_0_Retorno>
TStoneConnect_Manager::Stone2_0_CriarPedido(TStone2_0_TipoIntegracao tipo, const TPreTransacao_Pag &pagamento,
                                            const QStringList *seriais, bool imprimirRecibo)
{
    try {
        if (pagamento.tipo == 2 && pagamento.parcelamento > 12)
            throw ErroStone(QStringLiteral(
                "Número de parcelas inválido.\r\nPara CRÉDITO PARCELADO use parcelas entre 2 e 12."));
        if (!(pagamento.valor > platform::Currency()))
            throw ErroStone(QStringLiteral("Valor da transação com POS deve ser maior que zero."));
        if (!ExecutaRequisicao(EndPoint::Criar, CorpoPedido(tipo, pagamento, seriais, imprimirRecibo), {}))
            return nullptr;
        auto pedido = std::make_unique<TStone2_0_Retorno>();
        pedido->LerJson(m_retorno.Retorno.toUtf8());
        // Recorded as soon as the id is known, so that Stone2_0_FecharPendentes can still find the
        // order if the program stops before closing it.
        if (!pedido->id.isEmpty())
            acrescentaPendente(pedido->id);
        return pedido;
    } catch (const std::exception &e) {
        FalhaSistema(QString::fromUtf8(e.what()));
        return nullptr;
    }
}

// The id leaves the pending file after a successful request; when the request fails it stays there
// for Stone2_0_FecharPendentes to try again.
std::unique_ptr<TStone2_0_Retorno> TStoneConnect_Manager::Stone2_0_FecharPedido(const QString &id,
                                                                                TStone2_0_StatusFecha status)
{
    try {
        if (id.trimmed().isEmpty())
            throw ErroStone(QStringLiteral("Informe o ID do pedido que será fechado na Stone."));
        // Indexed by TStone2_0_StatusFecha, so the texts must keep the order of the enum:
        // ts2sf_Cancelado is 1 and picks "canceled".
        const char *textos[] = {"paid", "canceled", "failed"};
        if (!ExecutaRequisicao(EndPoint::Fechar, json(Json{{"status", textos[status]}}), id))
            return nullptr;
        auto pedido = std::make_unique<TStone2_0_Retorno>();
        pedido->LerJson(m_retorno.Retorno.toUtf8());
        retiraPendente(pedido->id.isEmpty() ? id : pedido->id);
        return pedido;
    } catch (const std::exception &e) {
        FalhaSistema(QString::fromUtf8(e.what()));
        return nullptr;
    }
}

std::unique_ptr<TStone2_0_Retorno> TStoneConnect_Manager::Stone2_0_ObterPedido(const QString &id)
{
    try {
        if (id.trimmed().isEmpty())
            throw ErroStone(QStringLiteral("Informe o ID do pedido que será buscado na Stone."));
        if (!ExecutaRequisicao(EndPoint::Obter, {}, id))
            return nullptr;
        auto pedido = std::make_unique<TStone2_0_Retorno>();
        pedido->LerJson(m_retorno.Retorno.toUtf8());
        return pedido;
    } catch (const std::exception &e) {
        FalhaSistema(QString::fromUtf8(e.what()));
        return nullptr;
    }
}

bool TStoneConnect_Manager::Stone2_0_ImprimirNota(const QString &id, TStone2_0_DocImprimir doc,
                                                  const QString &arquivoImagem)
{
    try {
        if (id.trimmed().isEmpty())
            throw ErroStone(QStringLiteral("Informe o ID do pedido que será impresso."));
        if (!QFileInfo::exists(arquivoImagem))
            throw ErroStone(QStringLiteral("Arquivo \"") + arquivoImagem +
                            QStringLiteral("\" não encontrado."));
        const QString sufixo = QFileInfo(arquivoImagem).suffix();
        const QString extensao = sufixo.isEmpty() ? QString() : QLatin1Char('.') + sufixo;
        // The comparison is case-sensitive: the suffix has to be in lower case to be accepted.
        if (extensao != QLatin1String(".png") && extensao != QLatin1String(".jpg") &&
            extensao != QLatin1String(".jpeg"))
            throw ErroStone(QStringLiteral("Tipo de arquivo \"") + extensao +
                            QStringLiteral("\" não é permitido.\r\nTipos permitidos: png, jpg ou jpeg."));
        // the picture is decoded and written again in its own format: only a real picture is sent
        QImageReader leitor(arquivoImagem);
        // Asked for before read(): once the image has been read, the reader may have none left and
        // format() can come back empty.
        const QByteArray formato = leitor.format();
        const QImage imagem = leitor.read();
        if (imagem.isNull())
            throw ErroStone(QStringLiteral("Não foi possível ler a imagem \"") + arquivoImagem +
                            QStringLiteral("\": ") + leitor.errorString());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!imagem.save(&buffer, formato.isEmpty() ? nullptr : formato.constData()))
            throw ErroStone(QStringLiteral("Não foi possível converter a imagem \"") + arquivoImagem +
                            QStringLiteral("\"."));
        // Indexed by TStone2_0_DocImprimir; a new value in that enum needs its text here at the
        // same position.
        const char *tipos[] = {"NFE", "CUPOM", "RECEIPT"};
        const Json corpo = {{"type", tipos[doc]},
                            {"size_v", 1500},
                            {"size_h", 388},
                            {"format", utf8(sufixo)},
                            {"content", bytes.toBase64().toStdString()}};
        return ExecutaRequisicao(EndPoint::Imprimir, json(corpo), id);
    } catch (const std::exception &e) {
        FalhaSistema(QString::fromUtf8(e.what()));
        return false;
    }
}

// Asks the webhook service for the state of each pending order and closes it accordingly: unpaid
// as failed, any other known state as paid. Every exception ends the run quietly; orders closed
// until then have already been taken out of the file by Stone2_0_FecharPedido.
void TStoneConnect_Manager::Stone2_0_FecharPendentes()
{
    try {
        if (!QFile::exists(ArquivoPendentes()))
            return;
        QStringList ids = PedidosPendentes();
        // The loop walks a copy because ids shrinks inside it.
        const QStringList originais = ids;
        bool retirou = false;
        for (const QString &id : originais) {
            TWebhooks_Manager webhook;
            const auto eventos = webhook.Pedido2_0(id);
            const TPedido2_0_Status status =
                TWebhooks_Manager::Pedido2_0_Status(eventos.get(), platform::Currency());
            // With the state unknown the order is neither closed nor dropped, so it stays in the
            // file for another run.
            if (status == tp2_0s_Erro)
                continue;
            const auto fechado =
                Stone2_0_FecharPedido(id, status == tp2_0s_NaoPago ? ts2sf_Falhou : ts2sf_Pago);
            // An order the API reports as closed already counts as done too. In that case
            // Stone2_0_FecharPedido has failed and left the id in the file, so the write after the
            // loop is what removes it.
            if (fechado || TConst_Stone::Pedido_JaCancelado(m_retorno.ErrorMessage)) {
                ids.removeAll(id);
                retirou = true;
            }
        }
        if (retirou)
            gravaPendentes(ids);
    } catch (...) {
    }
}

// Gives code, dash and message, ending in a full stop without doubling one: code 999 with "Chave
// Privada não definida." gives "999 - Chave Privada não definida."
QString TStoneConnect_Manager::MsgUltimoRetorno() const
{
    QString texto =
        QString::number(m_retorno.Codigo) + QStringLiteral(" - ") + m_retorno.ErrorMessage.trimmed();
    if (!texto.endsWith(QLatin1Char('.')))
        texto += QLatin1Char('.');
    return texto;
}

QString TStoneConnect_Manager::Msg_Cancelada2_0(TStone2_0_TipoIntegracao tipo)
{
    return QStringLiteral("A transação foi cancelada no POS Stone.\r\n\r\n") +
           (tipo == ts2tp_PgtoDireto
                ? QStringLiteral("Clique em Cancelar no POS ou aguarde até a transação não ser mais exibida.")
                : QStringLiteral("Aguarde alguns segundos para a transação deixar de ser listada no POS."));
}

} // namespace tavil::shared::acquirer
