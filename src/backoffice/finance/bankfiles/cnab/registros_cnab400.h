#pragma once

#include <QDate>
#include <QString>

#include "backoffice/finance/bankfiles/cnab/layout_remessa.h"
#include "backoffice/finance/banks/tabela_bancos.h"

// The pieces the 400-column layouts share and the layouts themselves (one class per bank, made by
// LayoutRemessa). Every record is exactly 400 characters; detail lines go out without accents in upper case.
namespace tavil::backoffice::bankfiles {

// "ddmmyy" and "ddmmyyyy".
QString Ddmmyy(const QDate &data);
QString Ddmmyyyy(const QDate &data);
// A value in cents with `n` digits.
QString ValorCentavos(platform::Currency valor, int n = 13);
// The interest of one day: the value times the wallet's rate / 100 (divided by `divisor`), in cents, 13
// digits.
QString JurosDia(platform::Currency valor, platform::Currency juros, int divisor = 1);
// The payer's street line: type, street, number and complement, each trimmed, one blank between.
QString EnderecoSacado(const TSacadoRemessa &sacado);
// The 8 digits of the CEP, first five then last three (a short CEP is zero-filled on the right).
QString CepOito(const QString &cep);
// "30" when the wallet has no protest days and its occurrence is not "10", else the days with two digits.
QString TextoDiasProtesto(const TCarteiraRemessa &carteira);
// A detail line as it goes out: accents replaced, upper case.
QString LinhaDetalhe(const QString &linha);
// "02" and the CNPJ digits when they are 14, else "01" and the CPF digits.
void InscricaoSacado(const TSacadoRemessa &sacado, QString &tipo, QString &documento);
// Bradesco's nosso-número check digit of the wallet (2 digits) and the number (11 digits).
QString DigitoNossoNumeroBradesco(const QString &carteira, const QString &nossoNumero);

// The layout its bank's file names for the wallet (400 columns, or CAIXA's SIGCB CNAB 240); null for none.
std::unique_ptr<TLayoutRemessa> LayoutCnab400(TLayout400 layout, const TCarteiraRemessa &carteira,
                                              const TEmitenteRemessa &emitente, const TDatasRemessa &datas,
                                              const TParametrosRemessa &parametros);

} // namespace tavil::backoffice::bankfiles
