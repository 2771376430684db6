#pragma once

#include <QString>

#include "fiscal/dfe/leitor.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/gnre/gnre_lista.h"

// The state configuration answer (TConfigUf): the state's flags ("S"/"N") and, when the revenue code
// is required, the revenue codes with their own flags and the lists each one allows.
namespace tavil::fiscal::gnre {

struct TRetInfCodigoDescricao
{
    int codigo = 0;
    QString descricao;
};
using TRetInfDetalhamentoReceita = TRetInfCodigoDescricao;
using TRetInfProduto = TRetInfCodigoDescricao;
using TRetInfPeriodoApuracao = TRetInfCodigoDescricao;
using TRetInfTipoDocumentoOrigem = TRetInfCodigoDescricao;

struct TRetInfCampoAdicional
{
    QString obrigatorio;
    int codigo = 0;
    QString tipo;
    int tamanho = 0;
    int casasDecimais = 0;
    QString titulo;
};

using TRetInfDetalhamentoReceitaCollection = TGNRELista<TRetInfDetalhamentoReceita>;
using TRetInfProdutoCollection = TGNRELista<TRetInfProduto>;
using TRetInfPeriodoApuracaoCollection = TGNRELista<TRetInfPeriodoApuracao>;
using TRetInfTipoDocumentoOrigemCollection = TGNRELista<TRetInfTipoDocumentoOrigem>;
using TRetInfCampoAdicionalCollection = TGNRELista<TRetInfCampoAdicional>;

struct TRetInfReceita
{
    int codigo = 0;
    QString descricao;
    QString courier;
    QString exigeContribuinteEmitente, exigeDetalhamentoReceita, exigeProduto, exigePeriodoReferencia,
        exigePeriodoApuracao, exigeParcela, valorExigido, exigeDocumentoOrigem, exigeContribuinteDestinatario,
        exigeDataVencimento, exigeDataPagamento, exigeConvenio, exigeCamposAdicionais;
};

struct TRetInfReceitaCollectionItem
{
    TRetInfReceita RetInfReceita;
    TRetInfDetalhamentoReceitaCollection retDetalhamentoReceita;
    TRetInfProdutoCollection retProduto;
    TRetInfPeriodoApuracaoCollection retPeriodoApuracao;
    TRetInfTipoDocumentoOrigemCollection retTipoDocumentoOrigem;
    TRetInfCampoAdicionalCollection retCampoAdicional;
};
using TRetInfReceitaCollection = TGNRELista<TRetInfReceitaCollectionItem>;

// The revenue codes of the answer.
class TRetReceita
{
public:
    TLeitor Leitor;
    TRetInfReceitaCollection retReceita;

    // False when "receitas" is missing or does not read.
    bool LerXml();
};

class TTConfigUf
{
public:
    TLeitor Leitor;
    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao;
    QString Uf;
    int codigo = 0;
    QString descricao;
    QString exigeUfFavorecida, exigeReceita, exigeDetalhamentoReceita;
    TRetReceita InfReceita;
    QString exigeContribuinteEmitente, exigeProduto, exigeDataVencimento, exigeDocumentoOrigem,
        exigePeriodoApuracao, exigeDataPagamento, exigePeriodoReferencia, exigeContribuinteDestinatario,
        exigeParcela, exigeConvenio;

    // False when "TConfigUf" is missing or does not read.
    bool LerXml();
};

} // namespace tavil::fiscal::gnre
