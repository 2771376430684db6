#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include "backoffice/registrations/products/product_record.h"
#include "shared/routines/system/image_resize.h"

namespace tavil::platform::db {
class Connection;
}

// Photos of a product (the photo dialog's writing), its packages
// (the package dialog's checks and the row the form keeps) and the reference-code generator, without
// widgets.
namespace tavil::backoffice {

using shared::CarregaFotoArquivo;
using shared::ImagemJpegReduzida;
using shared::kLarguraMaximaFoto;
using shared::RecusaArquivoFoto;
using shared::TextoTamanhoImagem;

// --- the product's photos (the "Fotos" tab and its dialog)

struct TFotoProduto
{
    int id = 0; // 0 for a photo kept with the form until the save
    QByteArray foto;
    bool principal = false;
};

// The photos of one goods identifier. A stored identifier's photos are written at once; the photos of a
// product not yet saved (identifier 0) stay in the record (fotosPendentes) until its save attaches them,
// so cancelling the form leaves no photo rows.
class TFotosProduto
{
public:
    TFotosProduto(platform::db::Connection &conexao, TItemProduto &item);

    std::vector<TFotoProduto> fotos() const; // stored: by key; pending: in the order added
    // "Foto Principal" is ticked and locked for the first photo, and for the only photo when it is changed.
    bool principalObrigatoria(int indice) const; // -1: a new photo
    // "Confirma" of the dialog for the photo at `indice` (-1: a new one). A main photo makes every other
    // photo not main (and is copied to the goods row); an empty picture deletes an existing photo and stores
    // nothing for a new one.
    void confirma(int indice, const QByteArray &foto, bool principal);
    // "Excluir" (after the form's question).
    void exclui(int indice);

private:
    platform::db::Connection &m_conexao;
    TItemProduto &m_item;
};

// --- packages

// One unit of measure with a conversion factor, as the package dialog lists it.
struct TUnidadeConversao
{
    QString unidade, descricao;
    Currency conversor;
    // description, blank, unit, blank and the factor as a whole number ("CAIXA CX 12").
    QString descUndConv() const;
};
// The active units whose factor is not 1, by unit.
std::vector<TUnidadeConversao> UnidadesConversao(platform::db::Connection &conexao);

// The package dialog's input.
struct TDadosEmbalagem
{
    QString codBarras, referencia;
    std::optional<TUnidadeConversao> unidade;
    Currency valorUnitario;
};

// "Total R$:": the unit price times the unit's factor.
Currency TotalEmbalagem(const TDadosEmbalagem &d);
// OK's checks in order (message, control to focus): a bar code or a reference, a unit, a unit price,
// neither used by another package (`idAtual`: the package being changed, 0 for a new one) nor the
// product's own.
std::optional<std::pair<QString, QString>> ValidaEmbalagem(const TDadosEmbalagem &d, int idAtual,
                                                           const std::vector<TEmbalagem> &outras,
                                                           const QString &codBarraProduto,
                                                           const QString &referenciaProduto);
// The row the form keeps: description of the product + " " + the unit's conversion text, quantity = the
// unit's factor.
TEmbalagem MontaEmbalagem(const TDadosEmbalagem &d, const QString &descricaoProduto, TEmbalagem base = {});

// --- reference codes

// "RF" + the identifier in eight digits.
QString ReferenciaGerada(int idIdentificador);
// Writes the generated references in one transaction; false (nothing written) when one fails, with the
// failing row's description in `falha`.
struct TReferenciaGerada
{
    int idIdentificador = 0;
    QString descricao, referencia;
};
bool GravaReferencias(platform::db::Connection &conexao, const std::vector<TReferenciaGerada> &linhas,
                      QString *falha = nullptr);

// A row of the working list of "Gerar Referência".
struct TLinhaReferencia
{
    int idIdentificador = 0, idEstoque = 0;
    QString descricao, uniMedida, status, referencia;
    bool selecionada = true;
    bool gerada = false; // the reference is a generated one, to be written
};
// The working list: of the given identifiers (the browse window's products, in its order), the active ones
// that are not services and whose unit (upper-cased) is neither "KG" nor "KU"; with `somenteSemReferencia`
// only those without a reference, else every one with its reference shown empty. A unit left empty shows
// "UN". Every row starts selected.
std::vector<TLinhaReferencia> ListaGeracaoReferencia(platform::db::Connection &conexao,
                                                     const QList<int> &identificadores,
                                                     bool somenteSemReferencia);
// "Gerar Referência": every selected row gets ReferenciaGerada; answers how many did.
int GeraReferenciasSelecionadas(std::vector<TLinhaReferencia> &linhas);
// The rows that received a generated code, for GravaReferencias.
std::vector<TReferenciaGerada> ReferenciasParaGravar(const std::vector<TLinhaReferencia> &linhas);

} // namespace tavil::backoffice
