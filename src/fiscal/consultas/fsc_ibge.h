#pragma once

#include <functional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "fiscal/consultas/fsc_http.h"
#include "fiscal/dfe/fsc_exception.h"

namespace tavil::fiscal {

using EFscIBGEException = EFscException;

class TFscIBGE;

// One state. AsString is its cache line: CodUF|UF|Nome|CodRegiao|Regiao|Area|Populacao.
struct TFscIBGEUF
{
    int CodUF = 0;
    QString UF;
    QString Nome;
    QString CodRegiao;
    QString Regiao;
    double Area = 0;
    int Populacao = 0;
    bool CidadesCarregadas = false;

    void Clear() { *this = TFscIBGEUF(); }
    QString AsString() const;
    // Raises "Linha de UF inválida: <linha>" unless the line has 7 fields with numbers where due.
    void SetAsString(const QString &linha);
};

// One municipality. AsString: CodMunicipio|Municipio|CodUF|UF|Area|Populacao.
struct TFscIBGECidade
{
    int CodMunicipio = 0;
    QString Municipio;
    QString MunicipioIdx; // search key
    int CodUF = 0;
    QString UF;
    double Area = 0;
    int Populacao = 0;

    QString AsString() const;
    // Raises "Linha de Cidade inválida: <linha>" unless the line has 6 fields with numbers where due.
    void SetAsString(const QString &linha);
    // Every field but the search key.
    void Assign(const TFscIBGECidade &outra);
};

// The states known, with a sort state (0 none, 1 by code, 2 by name).
class TFscIBGEUFs
{
public:
    int Count() const { return int(m_itens.size()); }
    TFscIBGEUF &operator[](int i) { return m_itens[size_t(i)]; }
    const TFscIBGEUF &operator[](int i) const { return m_itens[size_t(i)]; }
    void Add(const TFscIBGEUF &uf);
    void Clear();
    int Find(int codUF);
    int Find(const QString &uf) const;
    int UFToCodUF(const QString &uf) const;
    void SortCodUF();
    void SortNome();
    // Empties the list and fills it from the service's JSON array of states.
    void AddFromJSonStr(const QString &json);
    // Area (48980) and population (48985) of the listed states.
    void ParseJSonStat(const QString &json);

private:
    std::vector<TFscIBGEUF> m_itens;
    int m_ordem = 0;
};

// The municipalities, with a sort state (0 none, 1 by code, 2 by search key).
class TFscIBGECidades
{
public:
    explicit TFscIBGECidades(const TFscIBGE *ibge = nullptr) : m_ibge(ibge) {}
    int Count() const { return int(m_itens.size()); }
    TFscIBGECidade &operator[](int i) { return m_itens[size_t(i)]; }
    const TFscIBGECidade &operator[](int i) const { return m_itens[size_t(i)]; }
    void Add(const TFscIBGECidade &cidade);
    void Copy(const TFscIBGECidade &cidade);
    void Clear();
    // Exact: the first equal entry or -1; nearest: the first entry not below the key (may be Count()).
    int Find(int codMunicipio, bool exato);
    int Find(const QString &nome, bool exato);
    void SortByCodMunicipio();
    void SortByMunicipio();
    // Appends the municipalities of the service's JSON array.
    void AddFromJSonStr(const QString &json);
    // Area (29167) and population (29171) of the listed municipalities.
    void ParseJSonStat(const QString &json);
    // The search key of a name, as the owner's settings ask.
    QString Indice(const QString &municipio) const;

private:
    const TFscIBGE *m_ibge;
    std::vector<TFscIBGECidade> m_itens;
    int m_ordem = 0;
};

// States and municipalities by IBGE code or name, from the IBGE localities service (REST JSON over
// HTTPS, base address `URLServico`), kept between runs in a plain-text cache file so that only what
// the cache lacks is asked.
class TFscIBGE : public TFscHTTP
{
public:
    TFscIBGE();

    QString URLServico = QStringLiteral("https://servicodados.ibge.gov.br");
    // A bare file name is placed in the program's folder.
    QString CacheArquivo() const;
    void SetCacheArquivo(const QString &nome) { m_cacheArquivo = nome; }
    // Age in whole days (periods of 24 hours) after which the cache file is discarded; 0 keeps it for
    // ever.
    int CacheDiasValidade = 0;
    // The time the cache's age is measured against.
    std::function<QDateTime()> Relogio = [] { return QDateTime::currentDateTime(); };
    bool IgnorarCaixaEAcentos() const { return m_ignorarCaixaEAcentos; }
    void SetIgnorarCaixaEAcentos(bool valor);

    std::function<void()> OnBuscaEfetuada;
    std::function<void(QStringList &linhas, bool &tratado)> OnLerCache;
    std::function<void(QStringList &linhas, bool &tratado)> OnGravarCache;

    TFscIBGEUFs &ListaUFs() { return m_ufs; }
    TFscIBGECidades &ListaCidades() { return m_listaCidades; }
    TFscIBGECidades &Cidades() { return m_cidades; }

    int BuscarPorCodigo(int codMunicipio);
    int BuscarPorNome(const QString &cidade, const QString &uf = {}, bool exata = false);
    int BuscarPorcUF(int codUF);
    int BuscarPorUF(const QString &uf);
    int UFToCodUF(const QString &uf);

    void ObterUFs();
    void ObterCidades();
    void ObterCidades(int codUF);
    void ObterCidades(const QString &uf);
    void ObterEstatisticasUF();
    void ObterEstatisticasCidadesUF(int codUF);
    void ObterEstatisticasCidadesUF(const QString &uf);
    void ObterEstatisticasCidade(int codMunicipio);
    // Codes each followed by "|".
    void ObterEstatisticasCidades(const QString &codigos);

    void CarregarCache();
    void SalvarCache();
    void SalvarCidades(QStringList &linhas);
    void SalvarCidades(const QString &arquivo, bool sobrescrever);

private:
    QString pedeJSON(const QString &caminho);

    QString m_cacheArquivo = QStringLiteral("FscIBGE.txt");
    bool m_ignorarCaixaEAcentos = false;
    bool m_cacheLido = false;
    TFscIBGEUFs m_ufs;
    TFscIBGECidades m_listaCidades{this};
    TFscIBGECidades m_cidades{this};
};

} // namespace tavil::fiscal
