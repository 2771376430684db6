#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The point of sale's NFC-e payment forms as the settings window keeps them, without widgets: the list in
// checkout order, its moves and the one form's status, shortcut key and cash-back.
namespace tavil::pos {

// A row of the settings window's list.
struct TLinhaFormaPagamento
{
    int idFmaNfce = 0;
    int sequencia = 0;
    QString descricao; // "Cartão" for form 3
    bool ativa = false;
    bool geraCashback = false;
    int idComandos = 0; // 0: no key
    QString tecla;
    QString status() const { return ativa ? QStringLiteral("Ativa") : QStringLiteral("Inativa"); }
    QString cashback() const { return geraCashback ? QStringLiteral("Sim") : QStringLiteral("Não"); }
};

// The list in SEQUENCIA order: no "Troco Simples", "Condicional" or form 4 (the card pair is one entry);
// the forms below 14 (16 with `amplo`, the SaaS editions and the technician's diagnostic) or of NFC-e
// means 16 to 19; with `amplo` and a bank-connection configuration, "Conexão Itaú (PIX)" too.
QList<TLinhaFormaPagamento> ListaFormasPagamento(platform::db::Connection &conexao, bool amplo);

enum class TDirecaoMovimento { Topo, Acima, Abaixo, Fim };

// The list after moving row `indice`: one step swaps its sequence with its neighbour's (the first row up
// and the last row down stay), the top and the bottom move it all the way. `indice` follows the row.
QList<TLinhaFormaPagamento> MoveFormaPagamento(QList<TLinhaFormaPagamento> lista, int &indice,
                                               TDirecaoMovimento direcao);

// Writes every row's sequence, in one transaction: a failure leaves the former order whole.
void GravaSequenciaFormasPag(platform::db::Connection &conexao, const QList<TLinhaFormaPagamento> &lista);

// One payment form as the "Pagamentos" dialog edits it (forms 3 and 4 are the one entry "Cartão").
struct TFormaPagamentoEdicao
{
    int idFmaNfce = 0;
    QString descricao;
    QString idNfce;
    bool ativa = true;
    bool geraCashback = false;
    bool cashbackPermitido = true; // not for "Crédito Loja" and "Condicional"
    int idComandos = 0;
    QString tecla; // empty: no key
};

bool EhFormaCartao(int idFmaNfce);

// Reads a form (none for 0 or a form that does not exist).
std::optional<TFormaPagamentoEdicao> CarregaFormaPagamento(platform::db::Connection &conexao, int idFmaNfce);

// The keys offered, in the table's order (TB_COMANDOS.TECLA).
QStringList TeclasComando(platform::db::Connection &conexao);

// Saves a form: the checks first (a key bound to a form outside the edited rows; deactivating while no
// other form is active), then TB_FORMA_PAGTO_NFCE's edited rows and the back office's active rows of the
// same description in ONE transaction. Answers the refusal's message (nothing written), empty when saved.
// Database errors go on as platform::db::DbError with nothing written.
QString GravaFormaPagamento(platform::db::Connection &conexao, const TFormaPagamentoEdicao &forma);

} // namespace tavil::pos
