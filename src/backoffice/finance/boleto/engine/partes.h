#pragma once

#include <QString>

#include "backoffice/finance/boleto/engine/boleto_enums.h"

// The parties of a boleto: the assignor (the store holding the account) with its bank-interface
// credentials and PIX key, and each title's payer with the payer's guarantor. Fields without a rule are
// plain members; the assignments with a rule go through their setters.
namespace tavil::backoffice::boleto {

class TFscBoleto;

// The assignor's credentials at the bank's interface: settings the caller supplies, nothing built in.
struct TFscCedenteWS
{
    QString ClientID;
    QString ClientSecret;
    QString KeyUser;
    QString Scope;
    bool IndicadorPix = false;
    bool IndicadorSMS = false;
    bool IndicadorEmail = false;
};

struct TFscBoletoChavePIX
{
    TFscPIXTipoChave TipoChavePIX = TFscPIXTipoChave::tchNenhuma;
    QString Chave;
};

struct TFscSacadoAvalista
{
    TFscPessoa Pessoa = TFscPessoa::pFisica;
    QString NomeAvalista, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone,
        InscricaoNr;
};

// The payer: values stored as given (the CNPJ or CPF is neither checked nor formatted).
struct TFscSacado
{
    TFscSacadoAvalista SacadoAvalista;
    TFscPessoa Pessoa = TFscPessoa::pFisica;
    QString NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone,
        Mensagem;
};

class TFscCedente
{
public:
    explicit TFscCedente(TFscBoleto *dono) : m_boleto(dono) {}

    QString CodigoTransmissao;
    QString Logradouro, Bairro, NumeroRes, CEP, Cidade;
    QString CodigoCedente;
    QString Complemento, Telefone;
    QString Nome;
    QString FantasiaCedente;
    QString AgenciaDigito;
    QString ContaDigito;
    QString Modalidade;
    QString Convenio;
    int fTipoDocumento = 1; // document type: the layouts write "2" for 2 and "1" otherwise
    TFscResponEmissao ResponEmissao = TFscResponEmissao::tbCliEmite;
    TFscCaracTitulo CaracTitulo = TFscCaracTitulo::tcSimples;
    TFscPessoaCedente TipoInscricao = TFscPessoa::pJuridica;
    QString UF;
    TFscTipoCarteira TipoCarteira = TFscTipoCarteira::tctSimples;
    QString DigitoVerificadorAgenciaConta;
    TFscIdentDistribuicao IdentDistribuicao = TFscIdentDistribuicao::tbClienteDistribui;
    QString Operacao;

    TFscCedenteWS &CedenteWS() { return m_cedenteWS; }
    const TFscCedenteWS &CedenteWS() const { return m_cedenteWS; }
    TFscBoletoChavePIX &PIX() { return m_pix; }
    const TFscBoletoChavePIX &PIX() const { return m_pix; }
    TFscBoleto *FscBoleto() const { return m_boleto; }

    // The CNPJ or CPF, kept formatted: digits only, a CPF (TipoInscricao pFisica, or exactly 11 digits) from
    // the last 11 digits, else a CNPJ from the last 14, checked; an invalid number raises EFscBoleto and
    // keeps the stored one. No digit stores the empty text.
    const QString &CNPJCPF() const { return m_cnpjCpf; }
    void SetCNPJCPF(const QString &valor);

    // Agency and account: a value reading as an integer other than 0 is written with the bank's width
    // (TamanhoAgencia, TamanhoConta), filled with "0" or cut to its first characters.
    const QString &Agencia() const { return m_agencia; }
    void SetAgencia(const QString &valor);
    const QString &Conta() const { return m_conta; }
    void SetConta(const QString &valor);

private:
    TFscBoleto *m_boleto;
    QString m_cnpjCpf;
    QString m_agencia;
    QString m_conta;
    TFscCedenteWS m_cedenteWS;
    TFscBoletoChavePIX m_pix;
};

// A trimmed text read as an integer (a sign allowed); false for anything else.
bool LeInteiro(const QString &texto, long long *valor);
// The rule of agencies, accounts and wallets: a value reading as an integer other than 0 (above 0 with
// `apenasPositivo`) is written in decimal zero-filled to `tamanho`, or cut to its first `tamanho`
// characters when longer; any other value stays as given, and so does every value for a width of 0.
QString AjustaCodigoBancario(const QString &valor, int tamanho, bool apenasPositivo);

} // namespace tavil::backoffice::boleto
