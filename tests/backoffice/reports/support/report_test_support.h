#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::testes::relatorios {

void Exec(const QString &sql);
// The sum of a field over every row, and the field's values as texts.
double SomaCampo(const platform::report::TableReportData &d, const char *campo);
QStringList ValoresCampo(const platform::report::TableReportData &d, const char *campo);
// A report on the base design with the company header configured (and the period when given), with the
// program's price and quantity masks of an installation of two price and three quantity decimals unless
// others are given.
void PreparaBase(platform::report::Report &r, const QDate &inicial = {}, const QDate &final = {},
                 const QString &mascaraPreco = QStringLiteral(",0.00"),
                 const QString &mascaraQuant = QStringLiteral(",0.000"));
// Prepares the report, writes <screenshots>/<nome>.pdf and its first page as <nome>.png; returns the
// PDF's text with blanks compacted.
QString GeraPdf(platform::report::Report &r, const QString &nome);

} // namespace tavil::testes::relatorios

namespace tavil::testes::relatorios {

// Compares a report's page dump with <pasta>/<caso>/layout.txt (TAVIL_UPDATE_GOLDEN=1 rewrites it); the
// differing text goes into the failure.
void ComparaGolden(const QString &pasta, const QString &caso, const platform::report::Report &r);

} // namespace tavil::testes::relatorios
