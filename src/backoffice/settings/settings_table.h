#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

// The TB_PARAMETRO settings of the general settings form ("Parâmetros do sistema"): one table that the
// form is built from, loads from and saves through, so the three never drift apart. Every key is the
// shared row (employee 0).
namespace tavil::backoffice {

// How a setting is kept in its row.
enum class TCodificacao {
    SimNao,        // check box: "S" checked, "N" unchecked
    UmZero,        // check box: "1" checked, "0" unchecked; read checked only on "1"
    UmZeroNaoZero, // check box: "1"/"0"; read checked on any non-zero integer
    Inteiro,       // spin box: whole number, shown within [minimo, maximo]
    Decimal,       // numeric edit: four decimals at most, "," as separator, shortest text
    Texto,         // edit: the text as typed (trimmed when `aparar`)
    Indice,        // combo box: the item index (`padrao` when not a number)
    ComboValor,    // combo box of numbers: the number of the item's text; selected by starts-with
    Cor,           // colour field: 6 upper-case hexadecimal digits of the colour value (red low byte)
    Serie,         // series look-up: the chosen ID_SERMOD, empty when none
    Senha          // password edit: stored in the protected form (EmbaralhaTexto), shown restored
};

struct TParametroForm
{
    QString pagina;   // page caption ("Impostos")
    QString grupo;    // group box caption inside the page (empty: directly on the page)
    QString controle; // the control's object name
    QString legenda;  // the control's caption
    QString chave;    // TB_PARAMETRO.INFORMACAO
    TCodificacao codificacao = TCodificacao::SimNao;
    bool aparar = false; // the stored value is trimmed before it is used
    QString descricao;   // DESCRICAO written with the key; empty keeps the row's own
    int minimo = 0;
    int maximo = 0;
    int padrao = 0;        // whole numbers and indexes: the value when the stored text is not a number
    QStringList itens;     // combo boxes
    int tamanhoMaximo = 0; // edits: at most this many characters (0: no limit)
};

// Every plain setting of the pages (the settings with encodings of their own are written by the form).
const QList<TParametroForm> &TabelaParametrizacoes();
// The entry of a key or control (null when there is none).
const TParametroForm *ParametroPorChave(const QString &chave);
const TParametroForm *ParametroPorControle(const QString &controle);

// The page captions in tab order, and the object names of their pages.
QStringList PaginasParametrizacoes();
QStringList NomesPaginasParametrizacoes();

// --- loading: stored text -> control value ---
bool LeMarcado(const TParametroForm &p, const QString &armazenado);
// Whole numbers and indexes: the stored number (the entry's default when not a number), at the nearest
// limit when outside them; an index outside the list is -1.
int LeInteiro(const TParametroForm &p, const QString &armazenado);
platform::Currency LeDecimal(const QString &armazenado);
QString LeTexto(const TParametroForm &p, const QString &armazenado);
// ComboValor: the index of the first item beginning with the stored text, ignoring case; -1 when none.
int LeIndiceComboValor(const TParametroForm &p, const QString &armazenado);
// Senha: the password as typed, from its protected form.
QString LeSenha(const QString &armazenado);
// Cor: the colour value read as hexadecimal ("FF8000" -> 0xFF8000); -1 when empty or not a number.
int LeCor(const QString &armazenado);

// --- saving: control value -> stored text ---
QString GravaMarcado(const TParametroForm &p, bool marcado);
QString GravaDecimal(platform::Currency valor);
QString GravaCor(int cor);
QString GravaSenha(const QString &senha);
// ComboValor: the number in the item's text rounded to four decimals; 0 when nothing is selected.
QString GravaComboValor(const QString &textoItem);

// The description of the price-table key: "Usar Tabela de Preços na NF-e".
QString DescricaoUsarTabelaPreco();

// The audit text of the negative-stock option switched on or off.
QString TextoAuditoriaEstoqueNegativo(bool ligado);

// The rates of the income-tax combo box: "1,00" to "8,00" by 0,50, then "9,00" to "15,00" by 1,00.
QStringList AliquotasIR();

} // namespace tavil::backoffice
