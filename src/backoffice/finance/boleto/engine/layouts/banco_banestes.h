#pragma once

#include "backoffice/finance/boleto/digits/boleto_campos.h"
#include "backoffice/finance/boleto/engine/banco_class.h"

// Bank 021 (Banestes): a nosso número of 8 digits with two modulo-11 check digits, CNAB 400 records
// upper-cased and CNAB 240 records (segments P, Q, R and S) in their own letter case, with counters per
// collection kind that each CNAB 240 header sets back to zero.
namespace tavil::backoffice::boleto {

class TFscBancoBanestes : public TFscBancoClass
{
public:
    explicit TFscBancoBanestes(TFscBanco *AOwner);

    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    QString CalcularDigitoVerificador(const TFscTitulo &titulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa) override;
    QString GerarRegistroTransacao240(TFscTitulo &titulo) override;
    void GerarRegistroTrailler400(QStringList &ARemessa) override;
    QString GerarRegistroTrailler240(int entradas) override;

    // The counters of the CNAB 240 remittance being written.
    int fSequencialRegistro = 0;
    int fQuantidadeDesconto = 0;
    int fQuantidadeSimples = 0;
    int fQuantidadeCaucionada = 0;
    double fTotalCobrancaDesconto = 0;
    double fTotalCobrancaSimples = 0;
    double fTotalCobrancaCaucionada = 0;
    // The movement code of the title whose segments are being written (its four segments carry it).
    QString fMovimento;
    QString fASBACE;
};

// The account code of the CNAB 400 records: the account from its second character, its digit, 11 digits.
QString CodigoContaBanestes400(const TFscCedente &cedente);

void RegistraLayoutBanestes();

} // namespace tavil::backoffice::boleto
