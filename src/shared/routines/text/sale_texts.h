#pragma once

#include <QChar>
#include <QDate>
#include <QString>

#include "platform/core/currency.h"

// Small texts of the point of sale's screens, also usable by the other programs: a piece between two
// markers, the due-date key filter, HTTP dates, report titles of tabs and orders, money with a chosen
// separator and the stock-reservation actions.
namespace tavil::shared {

// The text between the first `inicio` and the first `fim` (anywhere in the text); empty when a marker is
// missing or empty, or when the end comes before the start. With `manterMarcadores` the markers surround
// the piece.
QString TextoEntre(const QString &texto, const QString &inicio, const QString &fim, bool manterMarcadores);

// Filters one key typed into a due-date field that takes a date (10/05/2025) or a number of days: sets
// `tecla` to QChar(0) when the key is refused. Backspace is QChar(8).
void ValidaTeclaVencimento(const QString &texto, QChar &tecla);

// The date of an HTTP date text ("Wed, 05 Mar 2025 14:30:00 GMT"): day, English month and year read by
// position, the time ignored. An empty text gives a null date; a month outside "Jan".."Dec", a day or a
// year that is not a number, or a date that does not exist raises EConvertError.
QDate DataHoraHTTP(const QString &texto);

// Every "da pedido" as "do pedido", case ignored.
QString CorrigeGeneroPedido(const QString &texto);
// A report title: `modelo` ("%s" when empty) with the word ("Conta Cliente (<word>)" with `conta`),
// then "da pedido" corrected to "do pedido".
QString TituloContaCliente(const QString &modelo, const QString &palavra, bool conta);

// The value in its shortest form rewritten by FormataValorTexto with `separador`, `casas` decimals and
// thousands grouping when asked.
QString FormataMoedaDecimais(platform::Currency valor, QChar separador, int casas, bool milhar);

// The action when a sale takes reserved stock: 0 "Ignorar", 1 "Avisar Usuário", 2 "Solicitar supervisor";
// any other value an empty text.
QString ReservaEstoqueParaDescricao(int acao);

} // namespace tavil::shared
