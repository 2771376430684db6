#pragma once

#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include "fiscal/consultas/fsc_http.h"
#include "fiscal/dfe/fsc_exception.h"

namespace tavil::fiscal {

using EFscConsultaCNPJException = EFscException;

enum class TFscCNPJProvedorWS { cwsNenhum, cwsBrasilAPI, cwsReceitaWS, cwsCNPJWS };

// The validator's message for a CNPJ as typed (empty when it is valid).
QString ValidarCNPJ(const QString &cnpj);

// Public registration data of a company by its CNPJ. The forms keep the default provider, none: the
// CNPJ is only checked and nothing is found.
class TFscConsultaCNPJ : public TFscHTTP
{
public:
    TFscCNPJProvedorWS Provedor = TFscCNPJProvedorWS::cwsNenhum;
    QString Usuario;
    platform::SenhaEmMemoria Senha;
    int DefasagemMaximo = 999;
    // Base addresses of the services (settings).
    QString URLBrasilAPI = QStringLiteral("https://brasilapi.com.br");
    QString URLReceitaWS = QStringLiteral("https://receitaws.com.br");
    QString URLCNPJWS = QStringLiteral("https://publica.cnpj.ws");
    QString URLCNPJWSComercial = QStringLiteral("https://comercial.cnpj.ws");

    QString CNPJ, RazaoSocial, Fantasia, EmpresaTipo, Porte, NaturezaJuridica;
    QDateTime Abertura;
    QString CNAE1;
    QStringList CNAE2;
    QString Endereco, Numero, Complemento, Bairro, Cidade, UF, CEP, IBGE_Municipio;
    QString Situacao, SituacaoEspecial, MotivoSituacaoCad;
    QDateTime DataSituacao, DataSituacaoEspecial;
    QString EndEletronico, Telefone, EFR, InscricaoEstadual;
    double CapitalSocial = 0;
    QString IBGE_UF() const { return IBGE_Municipio.left(2); }

    // Without a provider: "Utilize comunicação via WebServices."; the services need no captcha.
    void Captcha(QIODevice &imagem);
    // Raises the validator's message for an invalid CNPJ before any request; false without a provider.
    // With one, its service is asked and every result property takes its answer (emptied when the
    // service found nothing); an error of the service leaves them as they were.
    bool Consulta(const QString &cnpj, const QString &captcha = {}, bool removerEspacosDuplos = false);
    void Clear();
};

// The CPF consultation the forms hold; never started, its result stays empty.
class TFscConsultaCPF : public TFscHTTP
{
public:
    QString CPF;
    QString Nome;
};

} // namespace tavil::fiscal
