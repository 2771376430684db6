#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "fiscal/gnre/gnre_retorno_lote.h"

// The guides the portal returned, ready to print: loaded from the result answer's text (layout 2.00
// "guia" elements or a layout 1.00 fixed-width guide line) or from a saved guide file.
namespace tavil::fiscal::gnre {

class TFscGNRE;

class TGNRERetorno
{
public:
    int Identificador = 0;
    int SequencialGuia = 0;
    QString SituacaoGuia;
    QString UFFavorecida;
    int CodReceita = 0;
    // 1 = CPF, 2 = CNPJ, 3 = other (state registration).
    int TipoDocEmitente = 0;
    QString DocEmitente;
    QString RazaoSocialEmitente;
    QString EnderecoEmitente;
    QString MunicipioEmitente;
    QString MunicipioEmitenteNome;
    QString UFEmitente;
    QString CEPEmitente;
    QString TelefoneEmitente;
    int TipoDocDestinatario = 0;
    QString DocDestinatario;
    QString MunicipioDestinatario;
    QString MunicipioDestinatarioNome;
    QString Produto;
    QString NumDocOrigem;
    QString Convenio;
    QString InfoComplementares;
    QString DataVencimento;
    QString DataLimitePagamento;
    QString PeriodoReferencia;
    QString MesAnoReferencia;
    int Parcela = 0;
    Currency ValorPrincipal;
    Currency ValorFCP;
    Currency AtualizacaoMonetaria;
    Currency AtualizacaoMonetariaFCP;
    Currency Juros;
    Currency JurosFCP;
    Currency Multa;
    Currency MultaFCP;
    QString RepresentacaoNumerica;
    QString CodigoBarras;
    int QtdeVias = 0;
    QString NumeroControle;
    QString IdentificadorGuia;
    int GuiaGeradaContingencia = 0;
    QString Reservado;
    TInfoCabec InfoCabec;
    QString tipoGnre;
    Currency ValorICMS;
    Currency AtualMonetFECP, TotalFECP, JurosFECP, MultaFECP, AtualMonetICMS, JurosICMS, MultaICMS;
    Currency ValorFECP;
    Currency ValorPrincICMS;
    Currency valorGNRE;
    QString qrcodePayload;
    TDadosPagamento dadosPagamento;
};

class TGuiasRetorno;

class TGuiaRetorno
{
public:
    explicit TGuiaRetorno(TGuiasRetorno &lista) : m_lista(lista) {}

    TGNRERetorno GNRE;
    bool Confirmada = false;
    QString Msg;
    QString Alertas;
    QString NomeArq;

    // This guide alone; raises "Componente GNREGuia não associado." without a printing component.
    void Imprimir();
    void ImprimirPDF();

private:
    TGuiasRetorno &m_lista;
};

class TGuiasRetorno
{
public:
    explicit TGuiasRetorno(TFscGNRE &owner) : m_owner(owner) {}

    TFscGNRE &FscGNRE() const { return m_owner; }
    TGuiaRetorno &Add();
    TGuiaRetorno &Insert(int indice);
    TGuiaRetorno &Items(int indice);
    TGuiaRetorno &operator[](int indice) { return Items(indice); }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }
    QString GetNamePath() const { return QStringLiteral("Guia"); }

    // Adds the guides of the text (the readers never clear the list).
    bool LoadFromString(const QString &arquivo);
    bool LoadFromFile(const QString &caminhoArquivo);
    void Imprimir();
    void ImprimirPDF();

private:
    bool carregar(QString texto, bool marcadorSemFecho);
    bool lerVersao1(const QString &texto);
    bool lerVersao2(const QString &conteudo);

    TFscGNRE &m_owner;
    std::vector<std::unique_ptr<TGuiaRetorno>> m_itens;
};

// The product description of a GNRE product code; empty when the code has none.
QString DescricaoProdutoGNRE(int codigo);
// The city name of a seven-digit IBGE code; empty when unknown.
QString NomeMunicipioIBGE(const QString &codigo);

} // namespace tavil::fiscal::gnre
