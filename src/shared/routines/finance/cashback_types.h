#pragma once

#include <stdexcept>
#include <vector>

#include <QString>

#include "platform/core/currency.h"

// The records the cash-back postings exchange with the sale invoice, the point-of-sale closing, NFC-e
// recording, the DANFE and the customer registration.
namespace tavil::shared {

// The kind of a cash-back programme (TB_CASHBACK.FATOR).
enum TOper_Cashback : int {
    tocash_Cashback = 0, // money
    tocash_Pontos = 1    // points
};

// A customer's balance; every field zero when empty.
struct TSaldo_Cash
{
    platform::Currency Saldo_Cash;         // money balance
    int Saldo_Pontos = 0;                  // points balance
    platform::Currency Vlr_Resgate_1Ponto; // value of one point of the customer's programme
    TOper_Cashback FatorCadastro = tocash_Cashback;
    platform::Currency Saldo_FatorCadastro;   // balance in the programme's own unit (points as a number)
    platform::Currency Saldo_FatorCadastroRS; // that balance in money
    int Registros_DaNF = 0;                   // postings of the sale document asked for
    int ID_Cashback = 0;                      // the customer's programme; 0 = none
};

// One payment form of a sale and whether it earns cash-back.
struct TFormaPag_Cash
{
    int ID = 0;
    QString Descricao;
    platform::Currency Valor;
    bool Gera_Cash = false;
};
using TFormasPag_Cash = std::vector<TFormaPag_Cash>;

// The share of the payments that earns cash-back: `Percentual_Gera` 100 means all of it, 0 none, any
// other value is the fraction (0,6 for 60 %).
struct TPercentual_Cash
{
    platform::Currency Percentual_Gera;
    platform::Currency Percentual_NaoGera;
    QString ObsFormas;
};

// The answer of a write-off: whether it was written, and how much of it came from expired credits.
struct TBaixa_Credito
{
    bool Result = false;
    platform::Currency Baixa_Expirado;
};

// What a sale earned (signed: negative when an edited document took cash-back back) and its text.
struct TGera_Cashback
{
    platform::Currency Valor_Gerado;
    QString Msg_Gerado;
};

// The sale document behind a posting.
struct TDados_NF
{
    int id_NFVenda = 0;
    QString NF_Numero;
    QString NF_Serie;
    QString NF_Modelo;
};

// A cash-back posting refused or failed; the text is the one shown to the user.
class ECashback : public std::runtime_error
{
public:
    explicit ECashback(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &message() const { return m_mensagem; }

private:
    QString m_mensagem;
};

} // namespace tavil::shared
