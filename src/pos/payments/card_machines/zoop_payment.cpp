/*
 * Runs a card charge or a void through the Zoop library, which is loaded at run time. Each library
 * callback is a free function that gets the payment object back from the context pointer, copies
 * its text and has naThread run the matching method on the object's thread. An approval is parsed
 * into m_emCurso and becomes m_resultado only when termina closes the payment; m_finalizado keeps
 * later callbacks from closing it again. Cobrar resets that state before anything is loaded, and
 * Terminado() tells the listener when the result can be read.
 */
#include "pos/payments/card_machines/zoop_payment.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QRegularExpression>
#include <QThread>

#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "pos/payments/card_machines/zoop_api.h"
#include "pos/payments/qr_libraries/qr_json.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::pos::zoop {

namespace {

const char *kTerminal = "USB-VID_1234&PID_0101";

// The context is the `this` that carrega, Cobrar and Estornar hand to the library, so the object
// has to outlive every callback that can still arrive.
TPagamentoZoop *dono(void *contexto)
{
    return static_cast<TPagamentoZoop *>(contexto);
}

QString texto(const char *t)
{
    return t ? QString::fromUtf8(t) : QString();
}

void cbTerminais(void *c, const char *const *nomes, int quantidade)
{
    // The names are copied here because the library's pointers end with the callback; a null array
    // gives an empty list.
    QStringList lista;
    for (int i = 0; nomes && i < quantidade; ++i)
        lista << texto(nomes[i]);
    dono(c)->naThread([c, lista] { dono(c)->listaTerminais(lista); });
}
void cbMensagem(void *c, const char *t)
{
    const QString s = texto(t);
    dono(c)->naThread([c, s] { dono(c)->mensagemTerminal(s); });
}
void cbUltimos4(void *c)
{
    // The number is the index into the tables of pedeDado, so their order and these three
    // callbacks must change together.
    dono(c)->naThread([c] { dono(c)->pedeDado(0); });
}
void cbValidade(void *c)
{
    dono(c)->naThread([c] { dono(c)->pedeDado(1); });
}
void cbCvc(void *c)
{
    dono(c)->naThread([c] { dono(c)->pedeDado(2); });
}
void cbFalha(void *c)
{
    // The library passes no text with a failure, so this fixed one becomes the last message.
    dono(c)->naThread([c] { dono(c)->falha(QStringLiteral("Falha na transação")); });
}
void cbSucesso(void *c, const char *t)
{
    const QString s = texto(t);
    dono(c)->naThread([c, s] { dono(c)->sucesso(s); });
}
void cbAbortado(void *c)
{
    dono(c)->naThread([c] { dono(c)->falha(QStringLiteral("Transação abortada pelo usuário")); });
}
void cbAssinatura(void *c)
{
    dono(c)->naThread([c] { dono(c)->assinatura(); });
}
// Estornar registers this for both success and failure, so resultadoEstorno can tell them apart by
// the text alone.
void cbEstorno(void *c, const char *t)
{
    const QString s = texto(t);
    dono(c)->naThread([c, s] { dono(c)->resultadoEstorno(s); });
}

// Turns a non-zero answer into the exception Cobrar and Estornar raise: code 7 from zoop_cobra
// reads "A biblioteca Zoop recusou zoop_cobra (código 7)".
void exigeOk(int codigo, const char *funcao)
{
    if (codigo != 0)
        throw qr::EPagamentoQr(QStringLiteral("A biblioteca Zoop recusou %1 (código %2)")
                                   .arg(QString::fromLatin1(funcao))
                                   .arg(codigo));
}

} // namespace

TConfigZoop LeConfigZoop(const QString &pasta)
{
    // The same folder serves the settings and the default library path.
    const QString p = pasta.isEmpty() ? platform::programFolder() : pasta;
    auto le = [&](const char *chave) {
        return shared::LeConfiguracaoInstalacao(QStringLiteral("ZOOP"), QString::fromLatin1(chave), p)
            .trimmed();
    };
    TConfigZoop c{le("SELLER_ID"), le("MARKETPLACE_ID"), le("PUBLISHABLE_KEY"), le("BIBLIOTECA")};
    if (c.biblioteca.isEmpty())
        c.biblioteca = QDir(p).filePath(QStringLiteral("libzoop.so"));
    return c;
}

TOpcaoZoop OpcaoZoop(bool credito, const QString &parcela)
{
    if (!credito)
        return {1, 1};
    // " 3X " gives option 2 with 3 instalments; "A Vista" does not match and falls to option 0
    // with 1.
    static const QRegularExpression vezes(QStringLiteral("^\\s*(\\d+)\\s*x\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = vezes.match(parcela);
    if (!m.hasMatch())
        return {0, 1};
    return {2, m.captured(1).toInt()};
}

TResultadoZoop LeSucessoZoop(const QString &json)
{
    const auto j = qr::LeRespostaJson(json);
    TResultadoZoop r;
    // No status is read from the JSON: being called from the success callback is what makes the
    // answer approved.
    r.aprovado = true;
    r.transacao = qr::TextoMembro(j, "id");
    const QString tipo = qr::TextoMembro(j, "payment_type").toLower();
    // Any text other than "credit", an empty one included, counts as debit.
    r.tipoOperacao = tipo.trimmed() == QLatin1String("credit") ? QStringLiteral("C") : QStringLiteral("D");
    if (j.contains("payment_method"))
        r.bandeira = qr::TextoMembro(j.at("payment_method"), "card_brand").toUpper();
    r.parcelas = 1;
    if (j.contains("installment_plan") && j.at("installment_plan").is_object()) {
        bool ok = false;
        const int n = qr::TextoMembro(j.at("installment_plan"), "number_installments").toInt(&ok);
        r.parcelas = ok ? n : 1;
    }
    r.administradora = QStringLiteral("Zoop Pagamentos").toUpper();
    return r;
}

TPagamentoZoop::TPagamentoZoop(TConfigZoop config, QObject *parent)
    : QObject(parent), m_config(std::move(config))
{
}

TPagamentoZoop::~TPagamentoZoop() = default;

void TPagamentoZoop::naThread(std::function<void()> acao)
{
    // On the object's own thread the action runs directly, because a blocking queued call to the
    // same thread would deadlock. From another thread the call returns only after the action has
    // run, so the object's thread needs a running event loop.
    if (QThread::currentThread() == thread())
        acao();
    else // the library waits for the answer of a request, so the worker waits for the window's thread
        QMetaObject::invokeMethod(this, std::move(acao), Qt::BlockingQueuedConnection);
}

// Runs for each charge and each void: the library is loaded once, but it is initialised and the
// listener registered every time.
void TPagamentoZoop::carrega()
{
    if (!m_lib.Carregada())
        // The card machine's library calls back from its own threads, which may still be returning from the
        // last callback when the payment ends: it stays in memory once loaded.
        m_lib.Carregar(m_config.biblioteca, true);
    // The casts have to match the types in zoop_api.h; the compiler cannot check a function found
    // by name.
    auto inicia = reinterpret_cast<TZoopInicializa>(m_lib.Funcao("zoop_inicializa"));
    auto escuta = reinterpret_cast<TZoopEscutaTerminais>(m_lib.Funcao("zoop_escuta_terminais"));
    exigeOk(inicia(m_config.sellerId.toUtf8().constData(), m_config.marketplaceId.toUtf8().constData(),
                   m_config.publishableKey.toUtf8().constData()),
            "zoop_inicializa");
    exigeOk(escuta(cbTerminais, this), "zoop_escuta_terminais");
}

void TPagamentoZoop::Cobrar(double valor)
{
    // The state is reset before carrega because the listener started there can already bring the
    // terminal-not-found message, which ends a payment only while m_emPagamento is set. When a
    // later step raises, the payment stays open until EncerraNaoAprovado is called.
    m_resultado = {};
    m_emCurso = {};
    m_ultimaMensagem.clear();
    m_finalizado = false;
    m_emPagamento = true;
    carrega();
    auto cobra = reinterpret_cast<TZoopCobra>(m_lib.Funcao("zoop_cobra"));
    // Without a dialog installed the charge goes as debit in one instalment.
    const auto tipo = EscolheTipo ? EscolheTipo(valor) : std::pair<bool, QString>{false, QString()};
    m_opcao = OpcaoZoop(tipo.first, tipo.second);
    // Static, so the table stays valid for callbacks that come after Cobrar has returned; the
    // order is that of the struct.
    static const TZoopCallbacksCobranca callbacks{cbMensagem, cbUltimos4, cbValidade, cbCvc,
                                                  cbFalha,    cbSucesso,  cbAbortado, cbAssinatura};
    exigeOk(cobra(&callbacks, this, float(valor), m_opcao.opcao, m_opcao.parcelas), "zoop_cobra");
}

void TPagamentoZoop::Estornar(const QString &transacao)
{
    // With no charge in course, mensagemTerminal only shows the void's messages and ends nothing.
    m_emPagamento = false;
    carrega();
    auto estorna = reinterpret_cast<TZoopEstorna>(m_lib.Funcao("zoop_estorna"));
    exigeOk(estorna(cbEstorno, cbEstorno, cbMensagem, this, transacao.toUtf8().constData()), "zoop_estorna");
}

void TPagamentoZoop::listaTerminais(const QStringList &)
{
    auto seleciona = reinterpret_cast<TZoopSelecionaTerminal>(m_lib.Funcao("zoop_seleciona_terminal"));
    seleciona(kTerminal);
}

void TPagamentoZoop::mensagemTerminal(const QString &texto)
{
    m_ultimaMensagem = texto;
    Q_EMIT Mensagem(texto);
    // The message text itself is searched for the missing-terminal phrase, in either letter case.
    if (m_emPagamento && !m_finalizado &&
        texto.contains(QStringLiteral("terminal não encontrado"), Qt::CaseInsensitive))
        termina(false);
}

void TPagamentoZoop::pedeDado(int qual)
{
    static const char *funcoes[] = {"zoop_adiciona_ultimos4", "zoop_adiciona_validade", "zoop_adiciona_cvc"};
    const QString titulos[] = {QStringLiteral("Últimos dígitos"), QStringLiteral("Data de validade"),
                               QStringLiteral("CVC")};
    const QString textos[] = {QStringLiteral("Insira os 4 ultimos digitos do cartao do cliente"),
                              QStringLiteral("Insira o mês e ano de validade do cartão do cliente"),
                              QStringLiteral("Insira o CVC do cartão do cliente")};
    // A cancelled box still answers the library, with an empty text, since its thread is waiting
    // for this request to end.
    const QString valor = PedeTexto ? PedeTexto(titulos[qual], textos[qual]) : QString();
    auto adiciona = reinterpret_cast<TZoopAdicionaDado>(m_lib.Funcao(funcoes[qual]));
    adiciona(valor.toUtf8().constData());
}

void TPagamentoZoop::sucesso(const QString &json)
{
    // An approval that comes after the end is dropped, so it cannot change a closed payment.
    if (m_finalizado)
        return;
    m_emCurso = LeSucessoZoop(json);
    termina(true);
}

void TPagamentoZoop::falha(const QString &mensagem)
{
    // The message is kept and shown even after the end; only the closing is guarded.
    m_ultimaMensagem = mensagem;
    Q_EMIT Mensagem(mensagem);
    if (!m_finalizado)
        termina(false);
}

void TPagamentoZoop::assinatura()
{
    if (Aviso)
        Aviso(QStringLiteral("cardHolderSignatureRequestedListener"));
}

void TPagamentoZoop::resultadoEstorno(const QString &texto)
{
    if (Aviso)
        Aviso(texto);
}

void TPagamentoZoop::EncerraNaoAprovado()
{
    // Does nothing when a callback has already closed the payment, so the caller may use it after
    // any error.
    if (!m_finalizado)
        termina(false);
}

void TPagamentoZoop::termina(bool aprovado)
{
    // Set before the pause, so that a callback handled meanwhile does not end the payment a second
    // time.
    m_finalizado = true;
    m_emPagamento = false;
    platform::sleepFor(std::chrono::milliseconds(3000)); // the cashier reads the last message
    // The result is complete before Terminado() goes out; a payment not approved leaves an empty
    // one, without data of an earlier answer.
    m_resultado = aprovado ? m_emCurso : TResultadoZoop{};
    m_resultado.aprovado = aprovado;
    Q_EMIT Terminado();
}

} // namespace tavil::pos::zoop
