#pragma once

#include "backoffice/finance/boleto/digits/boleto_campos.h"
#include "backoffice/finance/boleto/engine/banco_class.h"

// Bank 097 (CrediSIS): the nosso-número digit and its 20-character printed form, and the CNAB 400 header,
// the detail with its fine record, and the trailer. A title whose wallet or nosso número is empty or not
// a number is refused before any record.
namespace tavil::backoffice::boleto {

class TFscBancoCredisis : public TFscBancoClass
{
public:
    explicit TFscBancoCredisis(TFscBanco *AOwner);

    QString CalcularDigitoVerificador(const TFscTitulo &titulo) override;
    // "097", the digit, the agency (4), the agreement (6) and the nosso número (6) run together.
    QString MontarCampoNossoNumero(const TFscTitulo &titulo) const override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa) override;
    void GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa) override;
    void GerarRegistroTrailler400(QStringList &ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    QString GerarRegistroTransacao240(TFscTitulo &titulo) override;
    QString GerarRegistroTrailler240(int entradas) override;
};

// Throws EFscBoleto naming the title's document when its wallet or nosso número is not a whole number.
void ConfereTituloCredisis(const TFscTitulo &titulo);

// Instruction (positions 157-160) and protest days (392-393) of a CNAB 400 detail. "0" and "00" count as
// an empty first instruction; the detail writer sets Instrucao1 "07" on a title without a protest after its
// due date.
struct TInstrucaoCredisis
{
    QString Instrucao;
    QString DiasProtesto;
};
TInstrucaoCredisis InstrucaoCredisis400(const TFscTitulo &titulo);
// The whole days from the due date to a protest date after it; 0 when there is none.
int ProtestoAposVencimento(const TFscTitulo &titulo);

void RegistraLayoutCredisis();

} // namespace tavil::backoffice::boleto
