#pragma once

#include <optional>

#include <QDate>
#include <QString>

// The header's dates, access key and producer reference of the purchase invoice without widgets: the
// emission and entry dates checked against each other, the key pasted as digits and checked, the national
// portals' complete-query pages (settings [CONSULTAS] CHAVE_NFE and CHAVE_CTE), and the producer invoice's
// month and year.
namespace tavil::backoffice::purchase_form {

inline const QString kDatasInvertidas =
    QStringLiteral("A data de emissão não pode ser maior que a data de entrada.");
inline const QString kChaveInvalida = QStringLiteral("Chave de acesso NFe/CT-e inválida");

// A date typed as "dd/mm/yyyy"; nothing for a blank or impossible one (31/02/2024).
std::optional<QDate> DataDigitada(const QString &texto);
// A time typed as "hh:mm:ss" (or "hh:mm"); nothing for a blank or impossible one.
bool HoraDigitadaValida(const QString &texto);
// The entry date is earlier than the emission date (both set).
bool DatasInvertidas(const QDate &emissao, const QDate &entrada);

// What a paste into the key edit leaves: the digits alone.
QString ChaveColada(const QString &texto);
// "Validar chave" is enabled exactly when the text's digits number 44.
bool ChaveCompleta(const QString &texto);
// Leaving the key edit: a blank key passes; otherwise the key check.
bool ChaveDigitadaValida(const QString &texto);
// The complete-query page to open for the key (models 55 and 57); nothing for other models or a blank key.
std::optional<QString> PaginaConsultaChave(const QString &chave);

// The producer invoice's month and year proposed from the emission date: "mm/yyyy".
QString AnoMesProdutorPadrao(const QDate &emissao);
// Leaving PR_ANO_MES: blank (or the separator alone) passes; else the month 1 to 12 and the year within one
// of the emission year and not after the server's year.
bool AnoMesProdutorValido(const QString &texto, int anoEmissao, int anoServidor);

} // namespace tavil::backoffice::purchase_form
