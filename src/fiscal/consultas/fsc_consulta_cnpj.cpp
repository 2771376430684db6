/*
 * Checks a typed CNPJ and, when a provider is set, asks that provider's service for the company
 * and copies the answer into the component's own properties. Consulta validates first, builds the
 * one service object that matches Provedor, hands it its address and the HTTP settings, and runs
 * it. The service makes the request itself, so a consultation does not touch this object's own
 * last-answer fields.
 */
#include "fiscal/consultas/fsc_consulta_cnpj.h"

#include <memory>

#include "fiscal/consultas/fsc_consulta_cnpj_ws.h"
#include "fiscal/dfe/field_validators.h"

namespace tavil::fiscal {

QString ValidarCNPJ(const QString &cnpj)
{
    const QString texto = cnpj.trimmed();
    if (texto.isEmpty())
        return QStringLiteral("CNPJ não informado.");
    QString digitos;
    // Dots, slashes and hyphens are dropped wherever they stand, and any other character is
    // refused, blanks inside the number included. "12.345.678/0001-95" has 18 characters and
    // leaves the 14 digits 12345678000195 for CNPJValido.
    for (const QChar c : texto) {
        if (c.isDigit())
            digitos += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-'))
            return QStringLiteral("CNPJ deve ter 14 dígitos. (Apenas números)");
    }
    if (digitos.size() != 14)
        return QStringLiteral("CNPJ deve ter 14 dígitos. (Apenas números)");
    return CNPJValido(digitos) ? QString() : QStringLiteral("CNPJ inválido.");
}

// Nothing is written to the device: with a provider set the call simply returns.
void TFscConsultaCNPJ::Captcha(QIODevice &)
{
    if (Provedor == TFscCNPJProvedorWS::cwsNenhum)
        throw EFscConsultaCNPJException(QStringLiteral("Utilize comunicação via WebServices."));
}

bool TFscConsultaCNPJ::Consulta(const QString &cnpj, const QString &, bool)
{
    const QString erro = ValidarCNPJ(cnpj);
    if (!erro.isEmpty())
        throw EFscConsultaCNPJException(erro);
    if (Provedor == TFscCNPJProvedorWS::cwsNenhum)
        return false;
    std::unique_ptr<TFscConsultaCNPJWS> servico;
    switch (Provedor) {
    case TFscCNPJProvedorWS::cwsBrasilAPI:
        servico = std::make_unique<TFscConsultaCNPJWSBrasilAPI>(cnpj, QString(), QString(), 0);
        servico->URLBase = URLBrasilAPI;
        break;
    case TFscCNPJProvedorWS::cwsReceitaWS:
        servico = std::make_unique<TFscConsultaCNPJWSReceitaWS>(cnpj, Usuario, Senha, DefasagemMaximo);
        servico->URLBase = URLReceitaWS;
        break;
    case TFscCNPJProvedorWS::cwsCNPJWS: {
        // The derived pointer is needed until URLComercial is set, because the base class has no
        // such field; ownership then moves to the common pointer.
        auto terceiro = std::make_unique<TFscConsultaCNPJWSCNPJWS>(cnpj, Usuario, Senha, 0);
        terceiro->URLBase = URLCNPJWS;
        terceiro->URLComercial = URLCNPJWSComercial;
        servico = std::move(terceiro);
        break;
    }
    case TFscCNPJProvedorWS::cwsNenhum:
        return false;
    }
    servico->ProxyHost = ProxyHost;
    servico->ProxyPort = ProxyPort;
    servico->ProxyUser = ProxyUser;
    servico->ProxyPass = ProxyPass;
    servico->ArquivoCAs = ArquivoCAs;
    servico->TimeOut = TimeOut;
    servico->OnAntesAbrirHTTP = OnAntesAbrirHTTP;
    const bool achou = servico->Executar();
    const TFscConsultaCNPJWSResposta &r = servico->Resposta;
    NaturezaJuridica = r.NaturezaJuridica;
    EmpresaTipo = r.EmpresaTipo;
    Abertura = r.Abertura;
    RazaoSocial = r.RazaoSocial;
    Fantasia = r.Fantasia;
    Porte = r.Porte;
    CNAE1 = r.CNAE1;
    CNAE2 = r.CNAE2;
    Endereco = r.Endereco;
    Numero = r.Numero;
    Complemento = r.Complemento;
    CEP = r.CEP;
    Bairro = r.Bairro;
    Cidade = r.Cidade;
    UF = r.UF;
    Situacao = r.Situacao;
    SituacaoEspecial = r.SituacaoEspecial;
    CNPJ = r.CNPJ;
    DataSituacao = r.DataSituacao;
    DataSituacaoEspecial = r.DataSituacaoEspecial;
    EndEletronico = r.EndEletronico;
    Telefone = r.Telefone;
    EFR = r.EFR;
    MotivoSituacaoCad = r.MotivoSituacaoCad;
    // IBGE_UF() takes the first two digits of this code, so 3550308 gives state 35; it is empty
    // for a service that fills no CodigoIBGE.
    IBGE_Municipio = r.CodigoIBGE;
    InscricaoEstadual = r.InscricaoEstadual;
    CapitalSocial = r.CapitalSocial;
    return achou;
}

// Empties the results alone; provider, credentials, service addresses and HTTP settings stay for
// the next Consulta.
void TFscConsultaCNPJ::Clear()
{
    CNPJ = RazaoSocial = Fantasia = EmpresaTipo = Porte = NaturezaJuridica = CNAE1 = QString();
    Endereco = Numero = Complemento = Bairro = Cidade = UF = CEP = IBGE_Municipio = QString();
    Situacao = SituacaoEspecial = MotivoSituacaoCad = EndEletronico = Telefone = EFR = InscricaoEstadual =
        QString();
    Abertura = DataSituacao = DataSituacaoEspecial = QDateTime();
    CNAE2.clear();
    CapitalSocial = 0;
}

} // namespace tavil::fiscal
