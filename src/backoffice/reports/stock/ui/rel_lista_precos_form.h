#pragma once

#include <array>
#include <memory>

#include <QVariantList>

#include "backoffice/reports/stock/price_list.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace tavil::backoffice {

// "Lista de preços" of the products the stock browse lists (`identificadores`): the page "Lista Prazos/Juros"
// (three days and surcharges kept in LISTA_DIA1..3 / LISTA_ACRESC1..3; "Foto do produto" prints the photos
// under each row, "Foto em dimenções original" one a line at its own size) or "Lista Preços Estoque".
class TformRelListadeprecosfast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(QVariantList identificadores MEMBER m_identificadores)
public:
    explicit TformRelListadeprecosfast(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);

    QTabWidget *PageControl;
    QWidget *tsPrazos, *tsEstoque;
    std::array<QLineEdit *, 3> eDia, eAcresc;
    QCheckBox *cbExibir, *chkImprimeFoto, *ckFotoMaior, *chbxAgrupaGrupoPrazo, *chbxAgrupaGrupo;
    QRadioButton *rdbOrdenarIdentificador, *rdbOrdenarDescricao, *rdbOrdenarEstIdentificador,
        *rdbOrdenarEstDescricao;
    QComboBox *cbStatusPrazo, *cbStatusPreco;

    TOpcoesListaPrecos Opcoes() const;
    const TListaPrecos &Lista() const { return m_lista; }

    void FormShow() override;
    // "Foto em dimenções original" shows exactly while "Foto do produto" is ticked.
    void chkImprimeFotoClick();
    void Validacoes() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    QVariantList m_identificadores;
    TListaPrecos m_lista;
    TOpcoesListaPrecos m_opcoes;
};

} // namespace tavil::backoffice
