/*
 * Defines the in-memory records of the register blocks and the owning list that holds them. A
 * caller appends a record with New, fills the returned reference in place and, for records with
 * details, appends those to the list nested inside it, so a whole block forms a tree under its
 * main list. Fields shared by several records sit in small base structs. Nothing here validates
 * values or copies them from a parent to its details; the structs only carry what was assigned.
 */
#pragma once

#include "fiscal/paf/fsc_txt_class.h"

#include <QString>

#include <memory>
#include <vector>

// The records of the register blocks: plain values the generator fills and the block writers turn into
// lines. Money, quantities and rates are Currency; dates are TDateTime with 0 for "no date".
namespace tavil::fiscal::paf {

// A list that owns its records: New appends a record with its start values and returns it.
template <typename T> class TRegistroList
{
public:
    // The reference stays valid while more records are added and through Ordena, because only the
    // pointers move; Clear destroys the record and ends it. Bind it with auto &, since a record
    // with a nested list cannot be copied.
    T &New()
    {
        m_itens.push_back(std::make_unique<T>());
        return *m_itens.back();
    }
    // The index is checked: one past the end throws std::out_of_range, and so does -1, which
    // converts to a huge std::size_t.
    T &Items(int i) { return *m_itens.at(std::size_t(i)); }
    const T &Items(int i) const { return *m_itens.at(std::size_t(i)); }
    int Count() const { return int(m_itens.size()); }
    bool Vazia() const { return m_itens.empty(); }
    void Clear() { m_itens.clear(); }
    // Stable sort by a key, so records with equal keys keep the order in which they were added.
    template <typename Menor> void Ordena(Menor menor)
    {
        // The comparison receives records, not pointers, and must be strict (< rather than <=).
        // Keys 2, 1, 2 come out as 1, 2, 2 with the two equal records still in their order of
        // entry.
        std::stable_sort(
            m_itens.begin(), m_itens.end(),
            [&](const std::unique_ptr<T> &a, const std::unique_ptr<T> &b) { return menor(*a, *b); });
    }
    // Iteration yields the owning pointers, so a loop reaches a field with r->. Unlike the const
    // Items, it gives changeable records even from a const list.
    auto begin() const { return m_itens.begin(); }
    auto end() const { return m_itens.end(); }

private:
    // Holding pointers keeps each record at a fixed address when the vector grows, and makes the
    // list movable but not copyable.
    std::vector<std::unique_ptr<T>> m_itens;
};

struct TRegistroX1
{
    QString UF, CNPJ, IE, IM, RAZAOSOCIAL;
    bool InclusaoExclusao = false;
};

struct TRegistroX3
{
    QString LAUDO, NOME, VERSAO;
};

struct TRegistroX9
{
    int TOT_REG = 0;
};

// Block A.
struct TRegistroA2
{
    bool RegistroValido = true;
    TDateTime DT;
    QString MEIO_PGTO, TIPO_DOC;
    Currency VL;
    QString CNPJ, NUMDOCUMENTO;
};
using TRegistroA2List = TRegistroList<TRegistroA2>;

// Block J.
struct TRegistroJ2
{
    QString CNPJ;
    TDateTime DATA_EMISSAO;
    QString NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO;
    Currency QUANTIDADE;
    QString UNIDADE;
    Currency VALOR_UNITARIO, DESCONTO_ITEM, ACRESCIMO_ITEM, VALOR_LIQUIDO;
    // The two CASAS_DECIMAIS fields are text and start empty, unlike the int DEC_ fields of block
    // D, which start at 0.
    QString TOTALIZADOR_PARCIAL, CASAS_DECIMAIS_QTDE, CASAS_DECIMAIS_VAL_UNIT, NUMERO_NOTA, SERIE_NOTA,
        CHAVE_NF, TIPO_DOC;
    bool RegistroValido = true;
};
using TRegistroJ2List = TRegistroList<TRegistroJ2>;

struct TRegistroJ1
{
    QString CNPJ;
    TDateTime DATA_EMISSAO;
    Currency SUBTOTAL, DESC_SUBTOTAL;
    QString INDICADOR_DESC;
    Currency ACRES_SUBTOTAL;
    QString INDICADOR_ACRES;
    Currency VALOR_LIQUIDO;
    QString INDICADOR_CANC;
    Currency VAL_CANC_ACRES;
    QString ORDEM_APLIC_DES_ACRES, NOME_CLIENTE, CPFCNPJ_CLIENTE, NUMERO_NOTA, SERIE_NOTA, CHAVE_NF, TIPO_DOC;
    bool RegistroValido = true;
    // The details live and die with this record. Each J2 has its own CNPJ, NUMERO_NOTA, SERIE_NOTA
    // and CHAVE_NF, which must be filled separately from the ones above.
    TRegistroJ2List RegistroJ2;
    QString TIPOEMISSAO;
};
using TRegistroJ1List = TRegistroList<TRegistroJ1>;

// Block D.
struct TRegistroD_Base
{
    QString COD_ITEM;
    Currency VL_TOTAL;
    QString DESC_ITEM, IND_CANC;
    Currency VL_ACRES;
    QString UNI_ITEM;
    Currency VL_DESCTO, VL_UNIT;
    int DEC_VL_UNIT = 0;
    int DEC_QTDE_ITEM = 0;
    Currency QTDE_ITEM, ALIQ;
    QString SIT_TRIB;
};

struct TRegistroD3 : TRegistroD_Base
{
    bool RegistroValido = true;
    TDateTime DT_INCLUSAO;
    int NUM_ITEM = 0;
};
using TRegistroD3List = TRegistroList<TRegistroD3>;

struct TRegistroD4 : TRegistroD_Base
{
    bool RegistroValido = true;
    QString NUM_DAV;
    TDateTime DT_ALT;
    QString TIP_ALT;
};
using TRegistroD4List = TRegistroList<TRegistroD4>;

struct TRegistroD2
{
    QString NUM_FAB, MF_ADICIONAL, TIPO_ECF, MARCA_ECF, MODELO_ECF, COO;
    QString NUM_DAV;
    TDateTime DT_DAV;
    QString TIT_DAV;
    Currency VLT_DAV;
    QString COO_DFV, NUMERO_ECF, NOME_CLIENTE, CPF_CNPJ;
    bool RegistroValido = true;
    // D3 and D4 records can only be added through an existing D2. A D4 carries its own NUM_DAV to
    // fill in, while a D3 has none and relies on the D2 that holds it.
    TRegistroD3List RegistroD3;
    TRegistroD4List RegistroD4;
};
using TRegistroD2List = TRegistroList<TRegistroD2>;

struct TRegistroD9 : TRegistroX9
{
    int TOT_REG_D2 = 0;
    int TOT_REG_D3 = 0;
};

// Block S.
struct TRegistroS3
{
    QString COD_ITEM, DESC_ITEM;
    Currency QTDE_ITEM;
    QString UNI_ITEM;
    Currency VL_UNIT;
    QString NUM_MESA;
    int QTDE_DECIMAL = 0;
    // Starts at 2 while QTDE_DECIMAL starts at 0, so a record left at its start values does not
    // treat the two alike.
    int VL_DECIMAL = 2;
    bool RegistroValido = true;
};
using TRegistroS3List = TRegistroList<TRegistroS3>;

struct TRegistroS2
{
    QString CNPJ;
    TDateTime DT_ABER;
    QString SITU, NUM_MESA;
    Currency VL_TOT;
    QString COO_CM, NUM_FAB_CM, COO, NUM_FAB;
    // Both levels have a NUM_MESA, and setting it on the S2 does not reach the S3 records in this
    // list.
    TRegistroS3List RegistroS3;
    bool RegistroValido = true;
};
using TRegistroS2List = TRegistroList<TRegistroS2>;

// Block P.
struct TRegistroP2
{
    bool RegistroValido = true;
    QString COD_MERC_SERV, CEST, NCM, DESC_MERC_SERV, UN_MED, IAT, IPPT, ST;
    Currency ALIQ, VL_UNIT;
};
using TRegistroP2List = TRegistroList<TRegistroP2>;

// Block E.
struct TRegistroE1 : TRegistroX1
{
    TDateTime DT_EST;
    QString MODELO_ECF, MARCA_ECF, TIPO_ECF, NUM_FAB, MF_ADICIONAL;
    bool RegistroValido = true;
};

struct TRegistroE2
{
    bool RegistroValido = true;
    QString COD_MERC, CEST, NCM, DESC_MERC, UN_MED;
    Currency QTDE_EST;
    TDateTime DATAESTOQUE, DATAEMISSAO;
};
using TRegistroE2List = TRegistroList<TRegistroE2>;

struct TRegistroE3
{
    bool RegistroValido = true;
    QString NUM_FAB, MF_ADICIONAL, TIPO_ECF, MARCA_ECF, MODELO_ECF;
    TDateTime DT_EST;
};

// Block V.
struct TRegistroV2 : TRegistroX1
{
    TDateTime DATA;
    // Zero is also the start value, so a DAV of 0 cannot be told from one that was never filled
    // in.
    qint64 DAV = 0;
};
using TRegistroV2List = TRegistroList<TRegistroV2>;

struct TRegistroV3 : TRegistroX3
{
    TDateTime DATA;
    qint64 DAV = 0;
};
using TRegistroV3List = TRegistroList<TRegistroV3>;

struct TRegistroV4
{
    TDateTime DATA;
    QString MARCAECF, MFADICIONAL, MODELOECF, NUMEROFABRICACAO;
};

} // namespace tavil::fiscal::paf
