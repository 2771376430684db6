#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "shared/routines/finance/estorno_contas.h"

class QComboBox;
class QDialog;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

// What the receipt and payment reversal windows share: their controls laid out, the destination list, the
// duplicate picker, the difference label and question.
namespace tavil::backoffice {

struct TTelaEstorno
{
    QLineEdit *documento, *valor, *nome;
    QComboBox *forma, *codigo;
    QLabel *diferenca;
    QPushButton *ok, *cancelar;
};

// The document (25 characters), the destination choice with its hidden code list, the amount and the
// person (read-only, named `nomeValor` and `nomePessoa`), the difference label, "OK" (disabled) and
// "Cancelar" (closes), laid out on `janela`. With `formaDigitavel` the destination choice takes typing (its
// line edit made with it, so it follows the choice in the keyboard's order).
TTelaEstorno MontaTelaEstorno(QDialog *janela, const QString &rotuloForma, const QString &rotuloValor,
                              const char *nomeValor, const QString &rotuloPessoa, const char *nomePessoa,
                              bool formaDigitavel = false);

// "<Dinheiro/Cheque>" (0), `adiantamento` (998) and the active bank accounts with a chart account (their
// code), the first selected.
void PreencheDestinosEstorno(platform::db::Connection &conexao, const TTelaEstorno &tela,
                             const QString &adiantamento);

// The keys of the whole window: Enter moves to the next control except on a button or a combo whose list is
// open, F1 opens the help topic "cadastros.htm", Up and Down in an edit move to the previous or next control.
// The document box keeps its own Enter, Down and Esc (TeclaCaixaDocumento).
void InstalaTeclasEstorno(QDialog *janela, QLineEdit *documento);

// Selects the bank account whose chart account is `idContaPlano`, when one is listed.
void SelecionaBancoEstorno(platform::db::Connection &conexao, const TTelaEstorno &tela, int idContaPlano);

// The duplicate picker over `dono`: the chosen id, or -1 when closed without a choice.
int EscolheContaEstorno(QWidget *dono, const std::vector<contas::TContaDuplicada> &linhas);

// Of a document's accounts (never empty), the one to reverse: the only one, or the one chosen in the duplicate
// picker, whose rows `linha` gives; nullptr when the picker is closed without a choice.
template <class Conta, class Linha>
const Conta *EscolheContaDoDocumento(QWidget *dono, const std::vector<Conta> &contas, Linha linha)
{
    if (contas.size() == 1)
        return &contas.front();
    std::vector<contas::TContaDuplicada> linhas;
    for (const auto &c : contas)
        linhas.push_back(linha(c));
    const int id = EscolheContaEstorno(dono, linhas);
    if (id < 0)
        return nullptr;
    for (const auto &c : contas)
        if (linha(c).id == id)
            return &c;
    return &contas.front();
}

// The difference label ("Diferença Conta: R$ 0,00") shown for a stored difference, or its warning.
void MostraDiferencaEstorno(QLabel *rotulo, const shared::estorno::TDiferenca &diferenca);

// The keys of a document box of these windows: Enter and Down run `sai` (the document's search), Esc clears the
// box and closes `janela`. True when the key was taken.
bool TeclaCaixaDocumento(QEvent *evento, QLineEdit *documento, QDialog *janela, const std::function<void()> &sai);

// "Deseja estornar R$ <valor> referente a diferença de conta?" for a stored difference; false without one.
bool PerguntaDiferencaEstorno(const shared::estorno::TDiferenca &diferenca);

} // namespace tavil::backoffice
