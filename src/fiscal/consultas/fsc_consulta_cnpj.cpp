#include "fiscal/consultas/fsc_consulta_cnpj.h"

#include "fiscal/dfe/field_validators.h"

namespace tavil::fiscal {

QString ValidarCNPJ(const QString &cnpj)
{
    const QString texto = cnpj.trimmed();
    if (texto.isEmpty())
        return QStringLiteral("CNPJ não informado.");
    QString digitos;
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
    // The public services are not reached by this system's forms; none is offered here.
    throw EFscConsultaCNPJException(QStringLiteral("Provedor de consulta de CNPJ não disponível."));
}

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
