// The registration fields of the product form's first tab.
#include "backoffice/registrations/products/ui/product_registration_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/product_photos.h"
#include "backoffice/registrations/products/ui/catalogue_forms.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/business/composition_yield.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::backoffice {

using platform::MessageKind;

using campos_produto::Campo;
using campos_produto::LimpaComDelete;

namespace {

// Builds the registration and wholesale fields of the first tab, fills them from the product
// record and reads them back. The constructor adds the rows to the page's form; mostra then copies
// the record into the controls and le copies the controls into the record. Since le overwrites its
// fields with whatever the controls hold, mostra has to run first for a loaded product. Between
// the two, the handlers react to the user, and those for group and subgroup write the record at
// once. Several fields also depend on the page's own controls, such as the weekday boxes and the
// purchase cost.
QComboBox *Combo(const char *nome, QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QPushButton *Botao(const char *nome, const QString &texto, const QString &dica, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    return b;
}

// The decimals are held to 0 to 4 and the value is rounded to them before formatting: 2 gives the
// mask "0.00", 0 gives "0" without a point, and 6 is treated as 4.
QString TextoValor(Currency v, int casas)
{
    const int c = std::clamp(casas, 0, 4);
    return platform::FormatFloat(
        c == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(c, QLatin1Char('0')), v.rounded(c));
}

// Reads a typed number in either notation. A comma marks the decimals, so dots are then dropped as
// thousands separators: "1.234,56" becomes "1234.56". Without a comma the dot is left alone, so
// "12.5" stays 12.5. Empty text and text that cannot be parsed both give nullopt, and the caller
// decides whether that means zero or no value.
std::optional<Currency> ValorDigitado(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    Currency v;
    return Currency::tryParse(t, &v) ? std::optional<Currency>(v) : std::nullopt;
}

// After a registration: a list that grew chooses its highest key (the row just created), else the current.
int EscolhaAposCadastro(const std::vector<TCodigoDescricao> &lista, int quantidadeAntes, int atual)
{
    // A list of the same or smaller size keeps the current key, even if that row was deleted;
    // preencheLista then falls back to the blank entry. With 3 rows before and keys 2, 5, 7 and 9
    // now, the result is 9.
    if (int(lista.size()) <= quantidadeAntes)
        return atual;
    int maior = 0;
    for (const auto &l : lista)
        maior = std::max(maior, l.codigo.toInt());
    return maior;
}

// The blank first entry carries 0, so 0 means "none chosen" just as an index of -1 does.
int Chave(const QComboBox *c)
{
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

} // namespace

// Fills a combo with a blank entry of key 0 at index 0, followed by the list. The keys are stored
// as int so that findData matches `escolhido`; a key not found gives -1, which max turns into the
// blank entry. Signals are blocked because clearing and refilling would otherwise report changes
// of choice that the user did not make.
void TCamposRegistroProduto::preencheLista(QComboBox *combo, const std::vector<TCodigoDescricao> &lista,
                                           int escolhido)
{
    const QSignalBlocker b(combo);
    combo->clear();
    combo->addItem(QString(), 0);
    for (const auto &i : lista)
        combo->addItem(i.descricao, i.codigo.toInt());
    combo->setCurrentIndex(std::max(0, combo->findData(escolhido)));
}

// The page is the QObject parent, so it deletes this object along with itself. The two builders
// append rows to the same layout, so their order here is the order on screen.
TCamposRegistroProduto::TCamposRegistroProduto(TAbaCadastroProduto &pagina, QFormLayout *f)
    : QObject(&pagina), m_pagina(pagina), m_conexao(pagina.m_conexao), m_cadastro(pagina.m_cadastro),
      m_parametros(pagina.m_parametros)
{
    montaAtacado(f, &pagina);
    montaCamposCadastro(f, &pagina);
}

void TCamposRegistroProduto::montaAtacado(QFormLayout *f, QWidget *pai)
{
    // The weekday times beside each day box (filled from the schedule, "00:00" and "23:59" by default).
    auto *horas = new QWidget(pai);
    horas->setObjectName(QStringLiteral("pnlDiasSemana"));
    auto *g = new QGridLayout(horas);
    g->setContentsMargins(0, 0, 0, 0);
    static const char *const inicio[] = {"meDomI", "meSegI", "meTerI", "meQuaI",
                                         "meQuiI", "meSexI", "meSabI"};
    static const char *const fim[] = {"meDomF", "meSegF", "meTerF", "meQuaF", "meQuiF", "meSexF", "meSabF"};
    // One column per day: the label in row 0, the start in row 1 and the end in row 2. For d = 1,
    // "meSegI" lands in column 1, row 1, and "meSegF" right below it. The name arrays, the day
    // labels and the days of the promotion record share this index, so all of them must keep the
    // same order.
    for (size_t d = 0; d < 7; ++d) {
        g->addWidget(new QLabel(NomesDiasPromocao()[d], horas), 0, int(d));
        for (auto [lista, nomes, linha] :
             {std::tuple{&meHoraInicio, inicio, 1}, std::tuple{&meHoraFim, fim, 2}}) {
            auto *e = Campo(nomes[d], 5, horas);
            // The mask only asks for digits around the colon, so "99:99" fits it; whether the text
            // is a valid time is decided by ValidaHorario.
            e->setInputMask(QStringLiteral("99:99;_"));
            (*lista)[d] = e;
            g->addWidget(e, linha, int(d));
            connect(e, &QLineEdit::editingFinished, this, [this, e] { ValidaHorario(e); });
        }
    }
    f->addRow(QStringLiteral("Horários:"), horas);
    connect(m_pagina.chbxDiasSemana, &QCheckBox::clicked, this, [this] { chbxDiasSemanaClick(); });

    KvDBEditPRC_ATACADO = Campo("KvDBEditPRC_ATACADO", 14, pai);
    KvDBEditQTD_ATACADO = Campo("KvDBEditQTD_ATACADO", 14, pai);
    KvDBEditMARGEM_LB_ATAC = Campo("KvDBEditMARGEM_LB_ATAC", 10, pai);
    rgTP_PRC_ATACADO = Combo("rgTP_PRC_ATACADO", pai);
    // The position of each text is the value kept in tpPrcAtacado (0 to 3), so reordering or
    // inserting entries would change the meaning of stored products.
    rgTP_PRC_ATACADO->addItems({QStringLiteral("Todos"), QStringLiteral("Somente Acima"),
                                QStringLiteral("Múltiplos"), QStringLiteral("Apenas")});
    auto *atacado = new QHBoxLayout;
    atacado->addWidget(KvDBEditPRC_ATACADO);
    atacado->addWidget(new QLabel(QStringLiteral("Qtde:"), pai));
    atacado->addWidget(KvDBEditQTD_ATACADO);
    atacado->addWidget(new QLabel(QStringLiteral("% Lucro:"), pai));
    atacado->addWidget(KvDBEditMARGEM_LB_ATAC);
    atacado->addWidget(rgTP_PRC_ATACADO);
    f->addRow(QStringLiteral("Atacado (R$):"), atacado);
    connect(KvDBEditMARGEM_LB_ATAC, &QLineEdit::editingFinished, this,
            [this] { KvDBEditMARGEM_LB_ATACExit(); });
    // A wholesale price or quantity typed must lie above 0 and within the money limit.
    connect(KvDBEditPRC_ATACADO, &QLineEdit::editingFinished, this, [this] {
        m_pagina.confereFaixa(KvDBEditPRC_ATACADO, QStringLiteral("Preço Atacado (R$)"), true);
    });
    connect(KvDBEditQTD_ATACADO, &QLineEdit::editingFinished, this, [this] {
        m_pagina.confereFaixa(KvDBEditQTD_ATACADO, QStringLiteral("Quantidade Atacado"), true);
    });
}

void TCamposRegistroProduto::montaCamposCadastro(QFormLayout *f, QWidget *pai)
{
    dblGrupo = Combo("dblGrupo", pai);
    auto *grupo = new QHBoxLayout;
    grupo->addWidget(dblGrupo, 1);
    auto *BitBtnGrupoIncluir =
        Botao("BitBtnGrupoIncluir", QStringLiteral("..."), QStringLiteral("Abrir o cadastro de grupos"), pai);
    grupo->addWidget(BitBtnGrupoIncluir);
    grupo->addWidget(new QLabel(QStringLiteral("SubGrupo:"), pai));
    dblSubGrupo = Combo("dblSubGrupo", pai);
    grupo->addWidget(dblSubGrupo, 1);
    btnsubgrupo =
        Botao("btnsubgrupo", QStringLiteral("..."), QStringLiteral("Abrir o cadastro de subgrupos"), pai);
    grupo->addWidget(btnsubgrupo);
    f->addRow(QStringLiteral("Grupo:"), grupo);
    // `activated` fires only on a choice by the user, so filling the combo from code does not run
    // the handler; recarregaGrupos therefore calls it itself.
    connect(dblGrupo, &QComboBox::activated, this, [this] { DSEST_GRUPODataChange(); });
    connect(BitBtnGrupoIncluir, &QPushButton::clicked, this, [this] { BitBtnGrupoIncluirClick(); });
    connect(btnsubgrupo, &QPushButton::clicked, this, [this] { btnsubgrupoClick(); });

    KvDBEditReferencia = Campo("KvDBEditReferencia", 20, pai);
    dblFornec_preferencial = Combo("dblFornec_preferencial", pai);
    dblFornec_preferencial->installEventFilter(new LimpaComDelete(dblFornec_preferencial));
    auto *ref = new QHBoxLayout;
    ref->addWidget(KvDBEditReferencia);
    btnGerarCodReferencia = Botao("btnGerarCodReferencia", QStringLiteral("RF"),
                                  QStringLiteral("Criar referência para produto"), pai);
    ref->addWidget(btnGerarCodReferencia);
    connect(btnGerarCodReferencia, &QPushButton::clicked, this, [this] { btnGerarCodReferenciaClick(); });
    connect(KvDBEditReferencia, &QLineEdit::editingFinished, this, [this] { DBEditReferenciaExit(); });
    ref->addWidget(new QLabel(QStringLiteral("Fornecedor Preferencial:"), pai));
    ref->addWidget(dblFornec_preferencial, 1);
    f->addRow(QStringLiteral("Referência:"), ref);

    DBCheckBoxStatus = new QCheckBox(QStringLiteral("Ativo"), pai);
    DBCheckBoxStatus->setObjectName(QStringLiteral("DBCheckBoxStatus"));
    rgControleEsp = Combo("rgControleEsp", pai);
    // The index is stored in controleEsp, and ajusta tests for index 3, the last entry, to show
    // the medicine fields; the order must stay as it is.
    rgControleEsp->addItems({QStringLiteral("Nenhum"), QStringLiteral("Veículos"), QStringLiteral("Armas"),
                             QStringLiteral("Gerar \"Tag Med\"")});
    auto *status = new QHBoxLayout;
    status->addWidget(DBCheckBoxStatus);
    status->addWidget(new QLabel(QStringLiteral("Controle Específicos De:"), pai));
    status->addWidget(rgControleEsp, 1);
    f->addRow(QString(), status);
    connect(DBCheckBoxStatus, &QCheckBox::clicked, this, [this] { DBCheckBoxStatusClick(); });
    connect(rgControleEsp, &QComboBox::activated, this, [this] { rgControleEspClick(); });

    // The medicine fields share one container widget so that ajusta can show or hide them as a
    // single form row.
    gbMedicamento = new QWidget(pai);
    gbMedicamento->setObjectName(QStringLiteral("gbMedicamento"));
    auto *med = new QHBoxLayout(gbMedicamento);
    med->setContentsMargins(0, 0, 0, 0);
    KvDBEditCodAnvisa = Campo("KvDBEditCodAnvisa", 13, gbMedicamento);
    KvDBEditMotivoIsencao = Campo("KvDBEditMotivoIsencao", 255, gbMedicamento);
    KvDBEditPMC = Campo("KvDBEditPMC", 14, gbMedicamento);
    med->addWidget(new QLabel(QStringLiteral("Código Anvisa:"), gbMedicamento));
    med->addWidget(KvDBEditCodAnvisa);
    med->addWidget(new QLabel(QStringLiteral("Motivo isenção Anvisa:"), gbMedicamento));
    med->addWidget(KvDBEditMotivoIsencao, 1);
    med->addWidget(new QLabel(QStringLiteral("PMC (R$):"), gbMedicamento));
    med->addWidget(KvDBEditPMC);
    f->addRow(gbMedicamento);

    dblCFOP = Combo("dblCFOP", pai);
    f->addRow(QStringLiteral("CFOP ECF:"), dblCFOP);

    pnlQtdDesmontar = new QWidget(pai);
    pnlQtdDesmontar->setObjectName(QStringLiteral("pnlQtdDesmontar"));
    auto *desmontar = new QHBoxLayout(pnlQtdDesmontar);
    desmontar->setContentsMargins(0, 0, 0, 0);
    desmontar->addWidget(new QLabel(QStringLiteral("Qtd. Desmontar:"), pnlQtdDesmontar));
    edtQtdDesmontar = Campo("edtQtdDesmontar", 20, pnlQtdDesmontar);
    // This quantity is calculated from the compositions in mostra and is not read back by le, so
    // it cannot be typed.
    edtQtdDesmontar->setReadOnly(true);
    desmontar->addWidget(edtQtdDesmontar);
    auto *info = Botao("btnInfoQtdDesmontar", QStringLiteral("?"),
                       QStringLiteral("Quantidade obtida desmontando as composições"), pnlQtdDesmontar);
    desmontar->addWidget(info);
    desmontar->addStretch();
    f->addRow(pnlQtdDesmontar);
    // Calculates the quantity again at each click to get its detail text. An identifier without a
    // positive key is not stored yet and has no compositions to look up; an empty detail shows no
    // message.
    connect(info, &QPushButton::clicked, this, [this] {
        if (m_cadastro.itens.empty() || m_cadastro.atual().idIdentificador <= 0)
            return;
        const QString detalhe =
            shared::tFuncoesComposicao::Qtd_Desmontar_Percentual(m_cadastro.atual().idIdentificador).Detalhe;
        if (!detalhe.isEmpty())
            shared::MostraMensagem(
                detalhe + QStringLiteral("\r\n\r\nPara que essa Qtd entre no saldo de estoque do "
                                         "item, realize uma Ordem de Composição do tipo "
                                         "Desmontar Produto no módulo Composto."),
                MessageKind::Information);
    });

    DBRichEditObservacao = new QPlainTextEdit(pai);
    DBRichEditObservacao->setObjectName(QStringLiteral("DBRichEditObservacao"));
    DBRichEditObservacao->setFixedHeight(48);
    // Tab moves on to the next field; by default the editor would insert a tab character into the
    // text.
    DBRichEditObservacao->setTabChangesFocus(true);
    f->addRow(QStringLiteral("Obs:"), DBRichEditObservacao);

    DBRichEditInfComplementar = new QPlainTextEdit(pai);
    DBRichEditInfComplementar->setObjectName(QStringLiteral("DBRichEditInfComplementar"));
    DBRichEditInfComplementar->setFixedHeight(48);
    DBRichEditInfComplementar->setTabChangesFocus(true);
    f->addRow(QStringLiteral("Inf. complementar do item NFe:"), DBRichEditInfComplementar);
}

// Copies the record into the controls and then runs the handlers that set visibility and enabled
// state, since setting a control from code does not emit `clicked` or `activated`.
void TCamposRegistroProduto::mostra()
{
    const auto &e = m_cadastro.estoque;
    preencheLista(dblGrupo, ListaGrupos(m_conexao), e.idGrupo);
    // The subgroups are listed for the record's group, so both combos agree even before the user
    // touches either of them.
    preencheLista(dblSubGrupo, ListaSubGrupos(m_conexao, e.idGrupo), e.idSubgrupo);
    btnsubgrupo->setEnabled(e.idGrupo > 0 && !m_pagina.somenteConsulta());
    preencheLista(dblFornec_preferencial, ListaFornecedoresAtivos(m_conexao), e.idFornecedorPreferencial);
    campos_produto::PreencheCFOP(dblCFOP, ListaCFOPSaida(m_conexao), e.cfop);
    // The reference belongs to the service when one is selected or when there is no identifier,
    // otherwise to the current identifier; le makes the same choice when writing it back.
    KvDBEditReferencia->setText(m_cadastro.servicoSelecionado() || m_cadastro.itens.empty()
                                    ? m_cadastro.servico.referencia
                                    : m_cadastro.atual().referencia);
    // Any status other than "I" counts as active, an empty one included. On a new product the box
    // is locked, so its status cannot be changed before the first save.
    DBCheckBoxStatus->setChecked(e.status != QLatin1String("I"));
    DBCheckBoxStatus->setEnabled(!m_cadastro.novo() && !m_pagina.somenteConsulta());
    rgControleEsp->setCurrentIndex(std::clamp(e.controleEsp, 0, 3));
    KvDBEditCodAnvisa->setText(e.codAnvisa);
    KvDBEditMotivoIsencao->setText(e.medMotivoIsencao);
    KvDBEditPMC->setText(TextoValor(e.pmc, m_parametros.casasDecimaisPreco));
    DBRichEditObservacao->setPlainText(e.observacao);
    DBRichEditInfComplementar->setPlainText(e.infComplementar);
    // A missing wholesale price shows as empty text, unlike a price of zero; le keeps the
    // difference by storing nullopt for an empty field. PMC and the margin have no such state and
    // come back as 0.
    KvDBEditPRC_ATACADO->setText(e.prcAtacado ? TextoValor(*e.prcAtacado, m_parametros.casasDecimaisPreco)
                                              : QString());
    KvDBEditQTD_ATACADO->setText(e.qtdAtacado ? TextoValor(*e.qtdAtacado, m_parametros.casasDecimaisQtde)
                                              : QString());
    KvDBEditMARGEM_LB_ATAC->setText(TextoValor(e.margemLbAtac, 2));
    rgTP_PRC_ATACADO->setCurrentIndex(std::clamp(e.tpPrcAtacado, 0, 3));
    for (size_t d = 0; d < 7; ++d) {
        // Keeps only hours and minutes, as the five-character mask expects: "08:30:00" is shown as
        // "08:30".
        meHoraInicio[d]->setText(m_cadastro.promocao.dias[d].inicio.left(5));
        meHoraFim[d]->setText(m_cadastro.promocao.dias[d].fim.left(5));
    }
    // Uses the state of the page's weekday box, so the page must have set that box before this
    // call; if it is not ticked, all the day boxes are cleared here.
    chbxDiasSemanaClick();
    // The dismantling quantity of a stored goods identifier that compositions give.
    shared::TQtd_Desmontar desmontar = shared::tFuncoesComposicao::Qtd_Desmontar_Vazio();
    // Services, products without identifiers and identifiers not yet stored keep the empty result,
    // which hides the row below.
    if (!m_cadastro.servicoSelecionado() && !m_cadastro.itens.empty() &&
        m_cadastro.atual().idIdentificador > 0)
        desmontar = shared::tFuncoesComposicao::Qtd_Desmontar_Percentual(m_cadastro.atual().idIdentificador);
    edtQtdDesmontar->setText(
        desmontar.bTem_Composicao ? TextoValor(desmontar.Qtde, m_parametros.casasDecimaisQtde) : QString());
    m_pagina.m_form->setRowVisible(pnlQtdDesmontar, desmontar.bTem_Composicao);
    rgControleEspClick();
    m_pagina.AjustaBotaoReferencia();
}

// Copies every editable field back into the record. Numbers that cannot be read become 0 for PMC
// and the margin, and no value for the wholesale price and quantity.
void TCamposRegistroProduto::le()
{
    auto &e = m_cadastro.estoque;
    e.idGrupo = Chave(dblGrupo);
    e.idSubgrupo = Chave(dblSubGrupo);
    e.idFornecedorPreferencial = Chave(dblFornec_preferencial);
    e.cfop = dblCFOP->currentData().toString();
    e.status = DBCheckBoxStatus->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    // An index of -1, with nothing chosen, is stored as 0, the first option.
    e.controleEsp = std::max(0, rgControleEsp->currentIndex());
    e.codAnvisa = KvDBEditCodAnvisa->text().trimmed();
    e.medMotivoIsencao = KvDBEditMotivoIsencao->text().trimmed();
    e.pmc = ValorDigitado(KvDBEditPMC->text()).value_or(Currency(0));
    e.observacao = DBRichEditObservacao->toPlainText();
    e.infComplementar = DBRichEditInfComplementar->toPlainText();
    e.prcAtacado = ValorDigitado(KvDBEditPRC_ATACADO->text());
    e.qtdAtacado = ValorDigitado(KvDBEditQTD_ATACADO->text());
    e.margemLbAtac = ValorDigitado(KvDBEditMARGEM_LB_ATAC->text()).value_or(Currency(0));
    e.tpPrcAtacado = std::max(0, rgTP_PRC_ATACADO->currentIndex());
    const QString referencia = KvDBEditReferencia->text().trimmed();
    if (m_cadastro.servicoSelecionado() || m_cadastro.itens.empty()) {
        m_cadastro.servico.referencia = referencia;
    } else {
        auto &i = m_cadastro.atual();
        // The comparison must come before the assignment, or no change would ever be seen. Only a
        // loaded row turns into Alterada; a row in another state keeps it.
        if (i.estado == EstadoLinha::Carregada && referencia != i.referencia)
            i.estado = EstadoLinha::Alterada;
        i.referencia = referencia;
    }
    for (size_t d = 0; d < 7; ++d) {
        m_cadastro.promocao.dias[d].inicio = meHoraInicio[d]->text();
        m_cadastro.promocao.dias[d].fim = meHoraFim[d]->text();
    }
}

void TCamposRegistroProduto::ajusta(bool servico)
{
    m_pagina.m_form->setRowVisible(gbMedicamento, !servico && rgControleEsp->currentIndex() == 3);
}

// The reference is derived from the identifier's key, so a new product has to be saved first. Each
// question answered with no leaves the current reference untouched, as does a save that fails.
void TCamposRegistroProduto::btnGerarCodReferenciaClick()
{
    if (m_cadastro.itens.empty())
        return;
    auto pergunta = [](const QString &texto) {
        return shared::CaixaMensagem(texto, QStringLiteral("Atenção"),
                                     platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
    };
    if (!KvDBEditReferencia->text().trimmed().isEmpty() &&
        !pergunta(
            QStringLiteral("Já existe uma referência cadastrada para este produto, deseja sobrescrever?")))
        return;
    if (m_cadastro.novo()) {
        if (!pergunta(QStringLiteral("Deseja efetuar o cadastro destas informações?"))) {
            shared::MostraMensagem(QStringLiteral("A referência é gerada com base no Identificador, e o "
                                                  "Identificador só é gerado após finalizar o cadastro."),
                                   MessageKind::Information);
            return;
        }
        // The link is tested before it is called because calling an empty std::function throws; a
        // form that does not supply it gets no reference for a new product.
        if (!m_pagina.m_ligacoes.gravaProdutoNovo || !m_pagina.m_ligacoes.gravaProdutoNovo())
            return;
    }
    // atual() is read only here, after the save, because before it a new product has no key of its
    // own.
    KvDBEditReferencia->setText(ReferenciaGerada(m_cadastro.atual().idIdentificador));
    // Takes the new text into the record at once, which also marks a loaded identifier as changed.
    // Every other field of this object is read along with it.
    le();
}

// Only warns: the repeated reference stays in the field and the focus is not brought back.
void TCamposRegistroProduto::DBEditReferenciaExit()
{
    const int id = m_cadastro.servicoSelecionado() || m_cadastro.itens.empty()
                       ? m_cadastro.servico.idIdentificador
                       : m_cadastro.atual().idIdentificador;
    if (ReferenciaEmOutroProduto(m_conexao, KvDBEditReferencia->text(), id))
        shared::MostraMensagem(QStringLiteral("Esta referência já está sendo utilizada em outro produto."),
                               MessageKind::Information);
}

// Lists the subgroups of the newly chosen group and keeps the old subgroup only if that list has
// it. If subgroup 12 was chosen and the new group lacks it, the combo falls to blank and the
// record gets 0. Both keys are written at once, without waiting for le.
void TCamposRegistroProduto::DSEST_GRUPODataChange()
{
    const int grupo = Chave(dblGrupo);
    const int antes = Chave(dblSubGrupo);
    m_cadastro.estoque.idGrupo = grupo;
    preencheLista(dblSubGrupo, ListaSubGrupos(m_conexao, grupo), antes);
    m_cadastro.estoque.idSubgrupo = Chave(dblSubGrupo);
    btnsubgrupo->setEnabled(grupo > 0 && !m_pagina.somenteConsulta());
}

void TCamposRegistroProduto::BitBtnGrupoIncluirClick()
{
    // The blank first entry is not a group, so a combo with 5 entries stands for 4 groups. The
    // count must be taken before the dialog opens, since recarregaGrupos compares it with the new
    // list to find out whether one was added.
    const int antes = dblGrupo->count() - 1;
    {
        TFormCadGrupos registro(m_conexao, m_pagina.window());
        registro.exec();
    }
    recarregaGrupos(antes);
}

// Also runs the group handler, because a new or deleted group changes which subgroups apply and
// whether the subgroup button is enabled.
void TCamposRegistroProduto::recarregaGrupos(int quantidadeAntes)
{
    const auto grupos = ListaGrupos(m_conexao);
    preencheLista(dblGrupo, grupos, EscolhaAposCadastro(grupos, quantidadeAntes, Chave(dblGrupo)));
    DSEST_GRUPODataChange();
}

void TCamposRegistroProduto::btnsubgrupoClick()
{
    const int antes = dblSubGrupo->count() - 1;
    {
        TfrmCadSubGrupos registro(m_conexao, m_pagina.window());
        registro.exec();
    }
    recarregaSubGrupos(antes);
}

// Writes the choice into the record itself, since refilling the combo from code triggers no
// handler.
void TCamposRegistroProduto::recarregaSubGrupos(int quantidadeAntes)
{
    const auto subgrupos = ListaSubGrupos(m_conexao, Chave(dblGrupo));
    // A subgroup no longer in the list (deleted there) leaves the product without one.
    preencheLista(dblSubGrupo, subgrupos,
                  EscolhaAposCadastro(subgrupos, quantidadeAntes, Chave(dblSubGrupo)));
    m_cadastro.estoque.idSubgrupo = Chave(dblSubGrupo);
}

// Asks only when a product loaded as not inactive, with the grid option "G" chosen, is being
// unticked. Answering yes changes nothing here; le later writes "I". Answering no ticks the box
// again, and as setChecked does not emit `clicked`, the question is not repeated.
void TCamposRegistroProduto::DBCheckBoxStatusClick()
{
    if (DBCheckBoxStatus->isChecked() || !m_cadastro.carregado ||
        m_cadastro.carregado->status == QLatin1String("I") ||
        m_pagina.gradeSerieEscolhida() != QLatin1String("G"))
        return;
    if (shared::CaixaMensagem(QStringLiteral("Deseja inativar todos os itens da grade deste produto?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        DBCheckBoxStatus->setChecked(true);
}

void TCamposRegistroProduto::rgControleEspClick()
{
    ajusta(m_cadastro.servicoSelecionado());
}

// Turning the weekday option off unticks all the days as well as disabling them, so turning it on
// again starts with none chosen. The times are only disabled and keep their text. In query-only
// mode everything stays disabled, whatever the option says.
void TCamposRegistroProduto::chbxDiasSemanaClick()
{
    const bool dias = m_pagina.chbxDiasSemana->isChecked();
    if (!dias)
        for (auto *c : m_pagina.chbxDias)
            c->setChecked(false);
    for (auto *c : m_pagina.chbxDias)
        c->setEnabled(dias && !m_pagina.somenteConsulta());
    for (size_t d = 0; d < 7; ++d) {
        meHoraInicio[d]->setEnabled(dias && !m_pagina.somenteConsulta());
        meHoraFim[d]->setEnabled(dias && !m_pagina.somenteConsulta());
    }
}

bool TCamposRegistroProduto::ValidaHorario(QLineEdit *edit)
{
    bool valido = false;
    // displayText keeps the mask's blanks, while text() would drop them: with "1_:30" on screen,
    // text() gives "1:30" and the gap is lost. The text returned is put back into the field even
    // when the time is invalid.
    const QString texto = HorarioPromocao(edit->displayText(), &valido);
    edit->setText(texto);
    if (valido)
        return true;
    shared::MostraMensagem(QStringLiteral("Horário inválido!"), MessageKind::Warning);
    edit->setFocus();
    return false;
}

// Works out the wholesale price from the purchase cost on the page and the margin typed here,
// replacing the price in the field. Both are read from the controls because the record holds them
// only after the form is read. If either is missing, unreadable or not above zero, the price stays
// as typed.
void TCamposRegistroProduto::KvDBEditMARGEM_LB_ATACExit()
{
    if (!m_pagina.confereFaixa(m_pagina.KvDBEditCustoCompra, QStringLiteral("Custo de Compra")))
        return;
    const Currency custo = ValorDigitado(m_pagina.KvDBEditCustoCompra->text()).value_or(Currency(0));
    const Currency margem = ValorDigitado(KvDBEditMARGEM_LB_ATAC->text()).value_or(Currency(0));
    if (custo <= Currency(0) || margem <= Currency(0))
        return;
    const Currency preco = shared::PrecoPelaMargem(true, QStringLiteral("atacado"), custo, margem);
    KvDBEditPRC_ATACADO->setText(TextoValor(preco, m_parametros.casasDecimaisPreco));
}
} // namespace tavil::backoffice
