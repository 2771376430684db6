#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "backoffice/finance/boleto/composition/boleto_fr.h"
#include "backoffice/finance/boleto/digits/boleto_campos.h"
#include "platform/core/currency.h"
#include "shared/routines/bank_api/cresol_client.h"
#include "shared/routines/bank_api/inter_client.h"

namespace tavil::platform::db {
class Connection;
}

// The composition of boletos: one receivable (or group of receivables), its wallet and the store become
// one boleto of the list the printing form keeps, with its nosso número (the stored one, or one taken from
// the wallet's range), bar code, typeable line and PIX text. Widget-free; every query on the connection
// given.
namespace tavil::backoffice::boleto {

// The arguments of one boleto, as the callers hand them.
struct TArgumentosBoleto
{
    QString sCedente, sCodAgencia, sCodBanco, scodcedente, sCodConta;
    QDate dtDocumento;
    QString sNumeroDocumento;
    QString sSacado; // customer code in 6 digits, a blank and the customer's name
    QString sTipoLogradouro, sLogradouro, sComplemento, sNumero, sBairro, sMunicipio, sUF, sCEP;
    QString sTextoCedente;
    platform::Currency rValorTitulo;
    QDate dtVencimento;
    QString sLocalPagamento, sCPF, sCNPJ;
    int iid_carteira = 0;
    QString sinv_referencia;
    int iid_ctarec = 0;
    bool bNossoNumeroCaixa17Posicoes = false;
    QString sEspecieDoc; // two-digit species code of the wallet
    QString sAceite, sEspecie, sEmail_enviar, sTexto_Banco;
    QString sNossoNumero; // the stored nosso número, or empty
    QString sCodBarras, sLinhaDigitavel;
    bool bMostrarMsgDoc = false;
    bool bWebService = false; // the wallet registers through a bank web service
    QString ADddCelul, AFoneCelul;
};

// The wallet's values a bank's API registration reads.
struct TDadosCarteira
{
    QString clientId;
    QString clientSecret; // plain, in memory only
    platform::Currency juros, multa;
    int diasNegativar = 0, diasProtesto = 0;
};

// The species abbreviation of a two-digit code ("01" "CH", but "DM" for bank 422; unknown "OU").
QString EspecieDocumento(const QString &codigo, const QString &banco);
// The payer's name: the text from the 7th character when the first blank is the 7th, else the whole text.
QString NomeSacadoBoleto(const QString &sacado);
// " - CPF: 999.999.999-99", else " - CNPJ: 99.999.999/9999-99", else empty.
QString DocumentoPagador(const QString &cpf, const QString &cnpj);
// [street type + " "] + street + [" - " complement] + [", " number] + [" - " district].
QString EnderecoSacadoBoleto(const TBoletoFR &boleto);
// The account as each bank keeps it on the boleto.
QString CodigoContaBoleto(const QString &banco, const QString &conta);
// The boleto's record for the bank rules (with the wallet's posto and COD_CEDENTE and the store's CNPJ).
TRegistroBoleto RegistroDoBoleto(const TBoletoFR &boleto, const QString &postoBeneficiario,
                                 const QString &codCedenteCarteira, const QString &cnpjEmitente);

class TComposicaoBoleto
{
public:
    explicit TComposicaoBoleto(platform::db::Connection &conexao);

    platform::db::Connection &conexao() const { return m_conexao; }
    bool bGrupo = false; // the boletos are those of grouped receivables

    // Adds one boleto; false (nothing added) when the wallet's range is exhausted, the wallet's values
    // cannot be read, the codes are refused or the bank's registration failed — each told to the user.
    bool PreparaBoletoFR(const TArgumentosBoleto &argumentos);

    TDadosCarteira LeDadosCarteiraAPI(int idCarteira);
    QString LeUrlPix(bool webService, int id);
    // Stores a bank's registration answer on the boleto and in the database.
    bool GravaRegistroBoleto(TBoletoFR &boleto, const QString &banco, const QString &nossoNumero,
                             const QString &idBanco, const QString &linhaDigitavel,
                             const QString &codigoBarras);
    bool RegistraBoletoCresol(TBoletoFR &boleto, const TArgumentosBoleto &argumentos);
    bool RegistraBoletoInter(TBoletoFR &boleto, const TArgumentosBoleto &argumentos);

    // The please-wait popup of the registrations (installed by the form; empty: none).
    std::function<void(const QString &mensagem)> mostraAguarde;
    std::function<void()> fechaAguarde;
    // The database server's date (Sicredi's year); empty: read on the connection.
    std::function<QDate()> dataServidor;
    // The installation's settings of the two banks' clients (replaceable: tests reach the stand-ins).
    std::function<shared::ConfiguracaoInter()> configuracaoInter;
    std::function<shared::ConfiguracaoCresol()> configuracaoCresol;

    std::vector<TBoletoFR> &boletos() { return m_boletos; }
    const std::vector<TBoletoFR> &boletos() const { return m_boletos; }

    // The emitter's CNPJ (bank 097), read once.
    QString cnpjEmitente();

private:
    struct TCarteira
    {
        bool existe = false;
        QString tipoCart, convenio, codCedente, postoBeneficiario, carteira;
    };
    TCarteira leCarteira(int idCarteira);
    int quantidadeParcelas(const TArgumentosBoleto &a);
    QString mensagemDocumento(const TArgumentosBoleto &a);
    bool alocaNossoNumero(TBoletoFR &b, const TArgumentosBoleto &a, const TCarteira &carteira);

    platform::db::Connection &m_conexao;
    std::vector<TBoletoFR> m_boletos;
    QString m_cnpjEmitente;
    bool m_emitenteLido = false;
};

} // namespace tavil::backoffice::boleto
