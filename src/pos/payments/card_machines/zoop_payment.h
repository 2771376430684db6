#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "pos/payments/qr_libraries/qr_library.h"

// The Zoop card machine ("Maquininha Pravelo") without widgets: the library's credentials, the payment option
// table, the approved answer, and the payment driven through the library's callbacks.
namespace tavil::pos::zoop {

struct TConfigZoop
{
    QString sellerId, marketplaceId, publishableKey; // tavil.ini [ZOOP] (shipped: the platform's test ones)
    QString biblioteca;                              // [ZOOP] BIBLIOTECA (empty: <program folder>/libzoop.so)
};
TConfigZoop LeConfigZoop(const QString &pasta = QString());

// "Débito" gives option 1 and 1 instalment; "Crédito" with "A Vista" 0 and 1; with "Nx" 2 and N.
struct TOpcaoZoop
{
    int opcao = 0;
    int parcelas = 1;
};
TOpcaoZoop OpcaoZoop(bool credito, const QString &parcela);

struct TResultadoZoop
{
    bool aprovado = false;
    QString bandeira;       // upper case
    QString administradora; // "ZOOP PAGAMENTOS"
    QString transacao;      // the platform's id (NSU_CARTAO)
    QString tipoOperacao;   // "C" / "D"
    int parcelas = 1;
};
// The approved answer read: "id", "payment_type" ("credit" trimmed -> "C", else "D"), the brand of
// "payment_method", the instalments of a non-null "installment_plan" (1 when absent or unreadable).
TResultadoZoop LeSucessoZoop(const QString &json);

// One payment or void through the library. The callbacks are handed to this object's thread (the
// user-interface thread); the payment ends once (approved, failed, aborted, terminal not found) after the
// 3-second pause, with Terminado().
class TPagamentoZoop : public QObject
{
    Q_OBJECT
public:
    explicit TPagamentoZoop(TConfigZoop config, QObject *parent = nullptr);
    ~TPagamentoZoop() override;

    // The card-type dialog: (credit?, instalment text) for the amount.
    std::function<std::pair<bool, QString>(double valor)> EscolheTipo;
    // An input box: (title, prompt) -> typed text (empty when cancelled).
    std::function<QString(const QString &titulo, const QString &texto)> PedeTexto;
    // A plain message box.
    std::function<void(const QString &texto)> Aviso;

    // Loads the library, initialises it, starts the terminal listener, asks the card type and charges.
    // Raises qr::EPagamentoQr with the library's error or the failing function's code.
    void Cobrar(double valor);
    // Voids a transaction; both result callbacks show their text through Aviso.
    void Estornar(const QString &transacao);

    const TResultadoZoop &Resultado() const { return m_resultado; }
    bool Finalizado() const { return m_finalizado; }
    const QString &UltimaMensagem() const { return m_ultimaMensagem; }
    const TOpcaoZoop &Opcao() const { return m_opcao; }
    // Ends the payment as not approved (an error while starting it).
    void EncerraNaoAprovado();

Q_SIGNALS:
    void Mensagem(const QString &texto);
    void Terminado();

public:
    // Called by the library's callbacks (any thread).
    void naThread(std::function<void()> acao);
    void listaTerminais(const QStringList &nomes);
    void mensagemTerminal(const QString &texto);
    void pedeDado(int qual); // 0 last four, 1 expiry, 2 CVC
    void sucesso(const QString &json);
    void falha(const QString &mensagem);
    void assinatura();
    void resultadoEstorno(const QString &texto);

private:
    void termina(bool aprovado);
    void carrega();
    TConfigZoop m_config;
    qr::TBibliotecaQr m_lib;
    TResultadoZoop m_resultado;
    TResultadoZoop m_emCurso;
    TOpcaoZoop m_opcao;
    QString m_ultimaMensagem;
    bool m_finalizado = false;
    bool m_emPagamento = false;
};

} // namespace tavil::pos::zoop

namespace tavil::pos::zoop {
// The window's text for an error while starting a payment.
inline QString TextoFalhaZoop(const QString &erro)
{
    return QStringLiteral("Não foi possível finalizar a transação. ") + erro;
}
} // namespace tavil::pos::zoop
