#pragma once

#include <span>

#include <QString>
#include <QStringList>

#include "backoffice/finance/boleto/engine/campos_registro.h"
#include "platform/core/datetime.h"

// Small rules the bank layouts share: whole numbers read from text, figures in hundredths, days between
// dates, message lines, exact-match code tables and the appending of upper-cased records.
namespace tavil::backoffice::boleto {

class TFscTitulo;

// The text without surrounding blanks as a whole number; 0 when it is not one.
int InteiroDoTexto(const QString &texto);
// A figure that is not money (a percentage, a rate) times 100, halves to the even neighbour, as a number
// of `tamanho` digits (a longer number keeps its first digits).
QString Centesimos(double valor, int tamanho);
// The same hundredths as a number (for a field of digits that fits them whole).
qint64 CentesimosInteiros(double valor);
// The whole days between two dates, whatever their order.
int DiasEntreDatas(platform::TDateTime de, platform::TDateTime ate);
// Line `indice` (from 0) of the title's message, empty when there is none.
QString LinhaMensagem(const TFscTitulo &titulo, int indice);
// The first line of the title's message when the list holds any text, else empty.
QString PrimeiraLinhaMensagem(const TFscTitulo &titulo);

// A code table compared exactly (upper and lower case differ) after the key's surrounding blanks are
// removed; a key not in the table gives `outro`.
struct TCodigoExato
{
    const char *Chave;
    const char *Codigo;
};
QString CodigoExato(std::span<const TCodigoExato> tabela, const QString &chave, const QString &outro);

// The refusal of a layout without CNAB 240 records.
QString MensagemCnab240NaoImplementado();

// Upper-cases the letters a to z of the text (other characters unchanged) and appends its lines.
void AnexaRegistrosMaiusculos(QStringList &remessa, const QString &registros);

} // namespace tavil::backoffice::boleto
