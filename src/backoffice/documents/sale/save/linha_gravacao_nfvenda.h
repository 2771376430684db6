/*
 * Keeps a snapshot of one invoice line, so that a save can use its values many times after a
 * single pass over the dataset. One macro list drives everything: it yields the CampoLinha
 * enumerators here and the table of names and uses in the implementation, so both stay in the same
 * order. The constructor resolves the fields and decides which forms each is read in, le() fills
 * the snapshot from the current record, and the accessors and copia() answer from it alone. Moving
 * the dataset to another line therefore changes nothing here until le() runs again.
 */
#pragma once

// One line of the sale invoice as the save writes it: every field of cdsNFV_Item the save reads, read once
// per line into a record of plain values (the fields found by name once per save, read in the order they
// are held), so that the rows of the line are written from the record, not from the dataset.

#include <array>
#include <cstddef>

#include <QString>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/param.h"

namespace tavil::backoffice::sale_save {

// The fields, each with how the save reads it: T as text, I as a whole number, V as an amount, C copied
// into a parameter of the field's own kind (text, whole number, real or amount).
#define TAVIL_CAMPOS_LINHA_NFVENDA(X)                                                                        \
    X(ID_NFVITEM, I)                                                                                         \
    X(NUM_ITEM, I)                                                                                           \
    X(ID_IDENTIFICADOR, I)                                                                                   \
    X(ID_TIPO_ITEM, I)                                                                                       \
    X(STATUSGRAVACAO, T)                                                                                     \
    X(EST_BX, T)                                                                                             \
    X(CFOP, T)                                                                                               \
    X(CONTROLA_LOCAIS, T)                                                                                    \
    X(TPOPVEIC, T)                                                                                           \
    X(VLR_TOTAL, V)                                                                                          \
    X(VLR_DESC, V | C)                                                                                       \
    X(VLR_FRETE, V)                                                                                          \
    X(VLR_SEGURO, V)                                                                                         \
    X(VLR_DESPESA, V)                                                                                        \
    X(VLR_UNIT, V)                                                                                           \
    X(CSOSN, T)                                                                                              \
    X(VLR_ICM_DESO, V)                                                                                       \
    X(ID_MOTIVO_DESO, I)                                                                                     \
    X(ID_TAB_PRECO, I)                                                                                       \
    X(QTD_ATACADO_ITEM, V)                                                                                   \
    X(TP_PRC_ATACADO, I)                                                                                     \
    X(ID_KIT, I)                                                                                             \
    X(ID_TRIBUTACAO, I)                                                                                      \
    X(ITEM_COMPRA, C)                                                                                        \
    X(QTD_ITEM, C)                                                                                           \
    X(VLR_TOTAL_ORIGINAL, C)                                                                                 \
    X(VLR_CUSTO, C)                                                                                          \
    X(VLR_MEDIO, C)                                                                                          \
    X(PRC_LISTA, C)                                                                                          \
    X(RET_PIS_COF_CSLL, C)                                                                                   \
    X(RET_IRRF, C)                                                                                           \
    X(PORC_DIFERIMENTO, C)                                                                                   \
    X(UNI_MEDIDA, C)                                                                                         \
    X(INCLUIR_FATURA, C)                                                                                     \
    X(IMP_MANUAL, C)                                                                                         \
    X(NPED_DAV, C)                                                                                           \
    X(VALOR_PIS_COFINS_MANUAL, C)                                                                            \
    X(CHASSI, C)                                                                                             \
    X(NUMERO_MOTOR, C)                                                                                       \
    X(SERIE_VEICULO, C)                                                                                      \
    X(ANO_MODELO, C)                                                                                         \
    X(ANO_FABRICACAO, C)                                                                                     \
    X(COD_MARCA_MODELO, C)                                                                                   \
    X(POTENCIA_VEICULO, C)                                                                                   \
    X(CILINDRADA_VEICULO, C)                                                                                 \
    X(TIPO_PINTURA_VEICULO, C)                                                                               \
    X(COD_COR_VEICULO, C)                                                                                    \
    X(DESC_COR_VEICULO, C)                                                                                   \
    X(VIN, C)                                                                                                \
    X(tpVeic, C)                                                                                             \
    X(espVeic, C)                                                                                            \
    X(condVeic, C)                                                                                           \
    X(tpComb, C)                                                                                             \
    X(tpRest, C)                                                                                             \
    X(cCorDENTRAN, C)                                                                                        \
    X(ITEM_DAV, C)                                                                                           \
    X(CAP_LOTACAO_VEICULO, C)                                                                                \
    X(DIST_ENTRE_EIXO, C)                                                                                    \
    X(CAPACIDADE_TRACAO, C)                                                                                  \
    X(PESO_LIQ_VEICULO, C)                                                                                   \
    X(PESO_BRUTO_VEICULO, C)                                                                                 \
    X(CF, T)                                                                                                 \
    X(COD_ENQ, T)                                                                                            \
    X(COD_BASE, T)                                                                                           \
    X(NPED_COMPRA, T)                                                                                        \
    X(FCI, T)                                                                                                \
    X(REFERENCIA, T)                                                                                         \
    X(ALIQ_ST_DEST, V | C)                                                                                   \
    X(ALIQ_ST_ORIG, C)                                                                                       \
    X(MVA, C)                                                                                                \
    X(INFORMA_ST, C)                                                                                         \
    X(POR_BC_ICMS_ST, C)                                                                                     \
    X(VLR_ICMS_SUBSTITUTO, C)                                                                                \
    X(VLR_ICMS_ST, V | C)                                                                                    \
    X(VLR_BC_ICMS_ST, C)                                                                                     \
    X(ICMS_EFETIVO, T | C)                                                                                   \
    X(VLR_ICMS_ST_DG, V)                                                                                     \
    X(VLR_BC_ICMS_ST_DG, V)                                                                                  \
    X(CST, T | C)                                                                                            \
    X(COD_BENEF, C)                                                                                          \
    X(POR_ICMS, C)                                                                                           \
    X(POR_BC_ICMS, C)                                                                                        \
    X(VLR_BC_ICMS, C)                                                                                        \
    X(VLR_ICMS, C)                                                                                           \
    X(CST_COFINS, T | C)                                                                                     \
    X(POR_COFINS, C)                                                                                         \
    X(POR_BC_COFINS, C)                                                                                      \
    X(VLR_COFINS, C)                                                                                         \
    X(VLR_BC_COFINS, C)                                                                                      \
    X(CST_PIS, T | C)                                                                                        \
    X(POR_PIS, C)                                                                                            \
    X(POR_BC_PIS, C)                                                                                         \
    X(VLR_PIS, C)                                                                                            \
    X(VLR_BC_PIS, C)                                                                                         \
    X(CST_IPI, T | C)                                                                                        \
    X(POR_IPI, C)                                                                                            \
    X(VLR_IPI, V | C)                                                                                        \
    X(VLR_BC_IPI, C)                                                                                         \
    X(CENQ, T | C)                                                                                           \
    X(PARTILHA, T)                                                                                           \
    X(VLR_BC_FCP, C)                                                                                         \
    X(POR_FCP, V | C)                                                                                        \
    X(VLR_FCP, V | C)                                                                                        \
    X(VLR_BC_FCP_ST, V | C)                                                                                  \
    X(POR_FCP_ST, V | C)                                                                                     \
    X(VLR_FCP_ST, V | C)                                                                                     \
    X(VLR_BC_FCP_ST_RET, C)                                                                                  \
    X(POR_FCP_ST_RET, V | C)                                                                                 \
    X(VLR_FCP_ST_RET, C)                                                                                     \
    X(VLR_ICMS_MONO_RETEN, C)                                                                                \
    X(ISS, C)                                                                                                \
    X(RET_INSS, C)                                                                                           \
    X(RET_CSLL, C)                                                                                           \
    X(VLR_ISS, C)                                                                                            \
    X(VLR_BC_ISS, C)                                                                                         \
    X(POR_COMISSAO, V)                                                                                       \
    X(OBSERVACAO, T)                                                                                         \
    X(NDRAW, T | C)                                                                                          \
    X(NRE, T | C)                                                                                            \
    X(CHNFE, T | C)                                                                                          \
    X(QEXPORT, V | C)                                                                                        \
    X(QTD_TRIBUTAVEL, C)                                                                                     \
    X(VLR_UNIT_TRIBUTAVEL, C)                                                                                \
    X(ARMA_TIPO, I | C)                                                                                      \
    X(ARMA_NUMERO_SERIE, C)                                                                                  \
    X(ARMA_NUMERO_SERIE_CANO, C)                                                                             \
    X(ARMA_DESCRICAO, C)                                                                                     \
    X(ID_ITEM_DEVOLUCAO, I | C)                                                                              \
    X(ID_ITEM_NFC, I | C)                                                                                    \
    X(VLR_BC_ICMS_DEST, C)                                                                                   \
    X(POR_FCP_UF_DEST, C)                                                                                    \
    X(ALIQ_ICMS_DEST, C)                                                                                     \
    X(ALIQ_INTEREST, C)                                                                                      \
    X(POR_PARTILHA, C)                                                                                       \
    X(VLR_FCP_UF_DEST, C)                                                                                    \
    X(VLR_ICMS_DEST, C)                                                                                      \
    X(VLR_ICMS_REMET, C)                                                                                     \
    X(VLR_BC_FCP_UF_DEST, C)

// A field of the line by its name.
enum class CampoLinha : int {
// Drops the uses and keeps the name, so the letters T, I, V and C need not exist where this header
// is included; they are defined only in the implementation. X(NUM_ITEM, I) becomes "NUM_ITEM,"
// here, while the table there turns the same entry into the text "NUM_ITEM" with its use.
#define TAVIL_CAMPO_LINHA_ENUM(nome, usos) nome,
    // Values follow the list from 0: ID_NFVITEM is 0, NUM_ITEM is 1, ID_IDENTIFICADOR is 2.
    // Quantos comes last and so equals the number of fields. Entries may be moved or inserted
    // freely, since no number is written by hand, but a value should not be stored outside the
    // program, as it shifts with the list.
    TAVIL_CAMPOS_LINHA_NFVENDA(TAVIL_CAMPO_LINHA_ENUM)
#undef TAVIL_CAMPO_LINHA_ENUM
        Quantos
};

// Build one object for a dataset, then for each line position the dataset, call le() and use the
// accessors. The object keeps pointers to the dataset's fields, so the dataset and those fields
// must outlive it for as long as le() is called. A new field needs one entry in the list above
// with every use the save makes of it; an accessor whose use is not listed compiles all the same
// but answers with an empty or zero value.
class TLinhaGravacaoNFVenda
{
public:
    // Finds every field in the lines' dataset (throws DataSetError when one is missing).
    explicit TLinhaGravacaoNFVenda(const platform::dataset::ClientDataSet &itens);

    // Reads the dataset's current record.
    void le();

    // As the save reads a field: a null field reads empty, 0 or no amount.
    bool nulo(CampoLinha c) const { return valor_(c).nulo; }
    // Filled for fields marked T, and for those marked C that the dataset holds as string or memo.
    // For another field the text stays empty even when the field has a value: VLR_TOTAL is marked
    // V alone, so its text is empty with an amount of 150. The reference points into the snapshot
    // and shows the next line's text after the next le(), so copy it if it must last longer.
    const QString &texto(CampoLinha c) const { return valor_(c).texto; }
    // Filled for fields marked I, and for those marked C that are held as integer or smallint;
    // otherwise it is 0. The snapshot holds a qint64 and this narrows it, so the value must fit an
    // int, whereas copia() hands over the qint64 itself. A null also gives 0: where 0 and null
    // mean different things, ask nulo() first.
    int inteiro(CampoLinha c) const { return int(valor_(c).inteiro); }
    // Filled for fields marked V, and for those marked C whose kind is not text, whole number or
    // real. A C field held as ftFloat or ftFMTBcd is kept as a double instead, so it needs V as
    // well to be read here: VLR_FCP has V | C and answers, while VLR_BC_FCP has C alone and gives
    // a zero amount when held that way.
    platform::Currency valor(CampoLinha c) const { return valor_(c).valor; }
    // The field into a parameter of its own kind (NULL when the field is null).
    void copia(platform::db::Param &p, CampoLinha c) const;
    // The field's name as the save names it.
    static const char *nome(CampoLinha c);

private:
    // Tells copia() which member of Lido to send and which setter of the parameter to call. It is
    // chosen once, in the constructor, from the dataset's field type, so the same field takes the
    // same route for every line. A new kind needs a case in the constructor's switch, one in
    // copia() and a flag in Campo that makes le() fill the value.
    enum class Copia { Texto, Inteiro, Real, Valor };
    // A field can be wanted in more than one form, so the forms stand side by side rather than
    // sharing one slot. Only those flagged in Campo are filled; the others keep their defaults,
    // and nothing converts one form into another later on.
    struct Lido
    {
        // Starts true, so before the first le() every field counts as null and copia() writes NULL
        // rather than a zero.
        bool nulo = true;
        QString texto;
        qint64 inteiro = 0;
        double real = 0;
        platform::Currency valor;
    };
    // What the constructor settles about a field and le() then follows for every line. Keeping it
    // apart from Lido means that reading a line changes values only, never the way they are read.
    struct Campo
    {
        // Points to a field owned by the dataset. It is set once, and asking it after the dataset
        // has moved gives the value of the new current record, which is why le() needs no search
        // by name.
        const platform::dataset::Field *campo = nullptr;
        // Which readings le() makes. They come from the bits of the list plus the kind of a copied
        // field, so several can be true: ARMA_TIPO (I | C) held as a string has inteiro and texto.
        // There is no letter for real; that flag is set only through C.
        bool texto = false, inteiro = false, real = false, valor = false;
        Copia copia = Copia::Valor;
    };
    // Shared by the accessors and copia(). The index is not checked, so c has to be a real field,
    // never Quantos.
    const Lido &valor_(CampoLinha c) const { return m_lidos[std::size_t(c)]; }

    // Sizes the three arrays below, which thus always follow the list.
    static constexpr std::size_t kQuantos = std::size_t(CampoLinha::Quantos);
    // Indexed by CampoLinha, like m_lidos, and unchanged after construction. The order below holds
    // positions in this array, so sorting it leaves the direct lookup intact.
    std::array<Campo, kQuantos> m_campos;
    // The fields in the order the record holds them.
    std::array<int, kQuantos> m_ordem;
    // Overwritten in place by each le(), so only one line is held at a time and whatever is needed
    // from it must be used before the next is read.
    std::array<Lido, kQuantos> m_lidos;
};

} // namespace tavil::backoffice::sale_save
