#pragma once

#include <array>
#include <vector>

#include <QObject>

#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_tax_fields.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

class TAbaCadastroProduto;

// The registration fields of the product form's first tab, rows of its form: the weekday times of the
// promotion, the wholesale price with its quantity, margin and kind, group and subgroup with their
// registrations, the reference with "RF" (a new product is saved first, after a question) and the preferred
// supplier (Delete clears it), "Ativo" (unticking it on an active grid product asks before every grid item
// goes inactive), the specific control with the medicine data, CFOP, the dismantling quantity that
// compositions give, the notes and the NF-e item text.
class TCamposRegistroProduto : public QObject
{
public:
    TCamposRegistroProduto(TAbaCadastroProduto &pagina, QFormLayout *f);

    QComboBox *dblGrupo = nullptr, *dblSubGrupo = nullptr, *dblFornec_preferencial = nullptr,
              *rgControleEsp = nullptr, *dblCFOP = nullptr, *rgTP_PRC_ATACADO = nullptr;
    QLineEdit *KvDBEditReferencia = nullptr, *KvDBEditCodAnvisa = nullptr, *KvDBEditMotivoIsencao = nullptr,
              *KvDBEditPMC = nullptr, *KvDBEditPRC_ATACADO = nullptr, *KvDBEditQTD_ATACADO = nullptr,
              *KvDBEditMARGEM_LB_ATAC = nullptr, *edtQtdDesmontar = nullptr;
    std::array<QLineEdit *, 7> meHoraInicio{}, meHoraFim{};
    QCheckBox *DBCheckBoxStatus = nullptr;
    QPlainTextEdit *DBRichEditObservacao = nullptr, *DBRichEditInfComplementar = nullptr;
    QPushButton *btnsubgrupo = nullptr, *btnGerarCodReferencia = nullptr;
    QWidget *pnlQtdDesmontar = nullptr, *gbMedicamento = nullptr;

    void mostra();
    void le();
    // The medicine data for goods with "Gerar \"Tag Med\"" only.
    void ajusta(bool servico);

    void btnGerarCodReferenciaClick();
    // Leaving the reference warns when another product uses it.
    void DBEditReferenciaExit();
    // A group change reads its subgroups; the registrations' buttons open them and then choose a row they
    // created (`recarregaGrupos`/`recarregaSubGrupos` with the count before).
    void DSEST_GRUPODataChange();
    void BitBtnGrupoIncluirClick();
    void recarregaGrupos(int quantidadeAntes);
    void btnsubgrupoClick();
    void recarregaSubGrupos(int quantidadeAntes);
    void DBCheckBoxStatusClick();
    void rgControleEspClick();
    // The weekday boxes and times follow "Dias da Semana".
    void chbxDiasSemanaClick();
    // Leaving a weekday time: unfilled positions become 0; not a time: "Horário inválido!".
    bool ValidaHorario(QLineEdit *edit);
    void KvDBEditMARGEM_LB_ATACExit();

private:
    void montaAtacado(QFormLayout *f, QWidget *pai);
    void montaCamposCadastro(QFormLayout *f, QWidget *pai);
    static void preencheLista(QComboBox *combo, const std::vector<TCodigoDescricao> &lista, int escolhido);

    TAbaCadastroProduto &m_pagina;
    platform::db::Connection &m_conexao;
    TCadastroProduto &m_cadastro;
    const TParametrosProduto &m_parametros;
};

} // namespace tavil::backoffice
