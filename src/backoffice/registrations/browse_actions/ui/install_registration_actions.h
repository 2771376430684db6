#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace tavil::backoffice {

// Installs the handlers of the stock, customer, supplier, employee and discount modules' menus and buttons
// (deletes, forms, deactivation, extras, reversal, e-mail and SMS entries) and the registrations those
// menus open, in the form registry.
void InstalaAcoesCadastrosBrowse();

// "Percentual para extras": the dialog of the extras' percentage ("Qual é o percentual \rpara cálculo dos
// extras?", "0" at first); the text typed, none when cancelled.
std::optional<QString> PerguntaPercentualExtras(QWidget *dono);

} // namespace tavil::backoffice
