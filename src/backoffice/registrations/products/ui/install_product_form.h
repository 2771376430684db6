#pragma once

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::backoffice {

// The product browse's "Novo" and "Alterar" open the product form ("Anterior"/"Próximo" walk the browse's
// list); "Gerar referência" opens TFormEstoque_Codigo_Referencia over the browse's products. Installs the
// registry's "TFBuscaSimilares" and "TFormEstoque_Codigo_Referencia".
void InstalaCadastroEstoque();

// The product before (or after) `idEstoque` in a list of product rows (ID_ESTOQUE; the rows of one grid
// product follow each other and count as one), 0 when there is none.
int ProdutoVizinhoNaLista(platform::dataset::ClientDataSet &lista, int idEstoque, bool proximo);

} // namespace tavil::backoffice
