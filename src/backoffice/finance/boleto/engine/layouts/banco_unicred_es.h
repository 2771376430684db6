#pragma once

#include "backoffice/finance/boleto/digits/boleto_campos.h"
#include "backoffice/finance/boleto/engine/banco_class.h"

// Bank 136 (Unicred do Brasil) as the Unicred ES layout: the nosso-número digit, the movement codes of
// both variants, the CNAB 400 detail, and the layout-944 variant (bank name "UNICRED" in the headers),
// over the Unicred RS layout, which is built only as far as the ES layout uses it.
namespace tavil::backoffice::boleto {

class TFscTitulo;

class TFscBancoUnicredRS : public TFscBancoClass
{
public:
    explicit TFscBancoUnicredRS(TFscBanco *AOwner);

    QString CalcularDigitoVerificador(const TFscTitulo &titulo) override;
    QString DefineCodigoMoraJuros(const TFscTitulo &titulo) const override;
    QString DefineCodigoDesconto(const TFscTitulo &titulo) const override;
    QString DefineCodigoMulta(const TFscTitulo &titulo) const override;
    QString DefineCodigoCedenteHeader240() const override;
};

class TFscBancoUnicredES : public TFscBancoUnicredRS
{
public:
    explicit TFscBancoUnicredES(TFscBanco *AOwner);

    QString DefineCodigoProtesto(const TFscTitulo &titulo) const override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa) override;
    void GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    QString GerarRegistroTransacao240(TFscTitulo &titulo) override;
    // "N" for the kinds "31" and "CC", "S" for a pledged title (its own CaracTitulo), otherwise "N".
    QString DefineCaucionada(const TFscTitulo &titulo) const;
};

// The fine code and value (positions 94 and 95-104 of the CNAB 400 detail), MultaValorFixo counting as
// CodigoMulta cmValorFixo (the detail writer then sets it on the title).
QString MultaUnicred400(const TFscTitulo &titulo);

// The fine in money: face value times the percentage, cut (not rounded) to whole cents.
long long MultaEmCentavosUnicred(const TFscTitulo &titulo);

void RegistraLayoutUnicredES();

} // namespace tavil::backoffice::boleto
