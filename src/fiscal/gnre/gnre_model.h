#pragma once

#include <QString>
#include <QStringList>

#include "fiscal/gnre/gnre_enums.h"
#include "fiscal/gnre/gnre_lista.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// One GNRE guide in memory, as the caller fills it field by field and as the guide readers fill it
// back from XML or from the INI form.
namespace tavil::fiscal::gnre {

using platform::Currency;
using platform::TDateTime;

struct TReferencia
{
    int periodo = 0;
    QString mes;
    int ano = 0;
    int parcela = 0;
};

struct TCampoExtra
{
    int codigo = 0;
    QString tipo;
    QString valor;
};

using TCampoExtraCollection = TGNRELista<TCampoExtra>;

class TGNRE
{
public:
    QString c01_UfFavorecida;
    int c02_receita = 0;
    int c25_detalhamentoReceita = 0;
    int c26_produto = 0;
    // 1 = CNPJ, any other value = CPF.
    int c27_tipoIdentificacaoEmitente = 0;
    QString c03_idContribuinteEmitente;
    int c28_tipoDocOrigem = 0;
    QString c04_docOrigem = QStringLiteral("0");
    Currency c06_valorPrincipal;
    Currency c10_valorTotal;
    TDateTime c14_dataVencimento;
    QString c15_convenio;
    QString c16_razaoSocialEmitente;
    QString c17_inscricaoEstadualEmitente;
    QString c18_enderecoEmitente;
    QString c19_municipioEmitente;
    QString c20_ufEnderecoEmitente;
    QString c21_cepEmitente;
    QString c22_telefoneEmitente;
    int c34_tipoIdentificacaoDestinatario = 0;
    QString c35_idContribuinteDestinatario;
    QString c36_inscricaoEstadualDestinatario;
    QString c37_razaoSocialDestinatario;
    QString c38_municipioDestinatario;
    TDateTime c33_dataPagamento;
    TReferencia referencia;
    TCampoExtraCollection camposExtras;
    QString c42_identificadorGuia;
    TTipoGNRE tipoGNRE = TTipoGNRE::tgSimples;
    Currency ValorFECP;
    Currency TotalFECP;
    Currency MultaICMS;
    Currency MultaFECP;
    Currency JurosICMS;
    Currency JurosFECP;
    Currency AtualMonetICMS;
    Currency AtualMonetFECP;
    QString numeroControle;

    // Field by field (the extra fields in order).
    bool operator==(const TGNRE &outro) const;
    // The names of the fields that differ (for test messages and the INI comparison).
    QStringList Diferencas(const TGNRE &outro) const;
};

} // namespace tavil::fiscal::gnre
