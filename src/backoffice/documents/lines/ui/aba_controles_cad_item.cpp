/*
 * Builds the vehicle and firearm groups of the controls tab and carries their values to and from
 * the current invoice line. Values take different routes: plain vehicle fields are bound by the
 * editor's Liga, chassis and years are written after a check when the edit loses focus, coded
 * vehicle fields go through combos, and the firearm texts are written at each change. MostraGrupos
 * picks the visible group and MostraControles fills the widgets that are not bound. Filling them
 * raises change signals, so the editor's flag m_mostrandoLinha has to be set meanwhile.
 */
#include "backoffice/documents/lines/ui/aba_controles_cad_item.h"

#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

TAbaControlesCadItem::TAbaControlesCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario)
    : QObject(&editor), m_editor(editor)
{
    Monta(aba, formulario);
}

void TAbaControlesCadItem::Monta(QWidget *tbControles, QFormLayout *fCtrl)
{
    gbVeiculo = new QGroupBox(QStringLiteral("Veículo"), tbControles);
    gbVeiculo->setObjectName(QStringLiteral("gbVeiculo"));
    auto *fVeiculo = new QFormLayout(gbVeiculo);
    // The chassis and the two years are made without a binding, because their text may reach the
    // line only after KvDBEdit1Exit or KvDBEditAnoExit has accepted it.
    KvDBEdit1 = NovoEdit(gbVeiculo, QStringLiteral("KvDBEdit1"));
    KvDBEdit1->setMaxLength(17);
    KvDBEdit4 = NovoEdit(gbVeiculo, QStringLiteral("KvDBEdit4"));
    KvDBEdit5 = NovoEdit(gbVeiculo, QStringLiteral("KvDBEdit5"));
    for (QLineEdit *ano : {KvDBEdit4, KvDBEdit5}) {
        // The limit and the pattern still let an empty text or "19" through, so judging the year
        // is left to ValidaAno on leaving the edit.
        ano->setMaxLength(4);
        ano->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ano));
    }
    // Returns the edit it was given, so that it can be used inside the addRow call below.
    auto digitos = [](QLineEdit *e) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return e;
    };
    const int cq = shared::CasasDecimaisQtde;
    fVeiculo->addRow(QStringLiteral("Chassi"), KvDBEdit1);
    // the vehicle's other fields (KvDBEdit4 and KvDBEdit5, the years, are checked when left)
    const struct
    {
        // The labels hold accented letters and are read as UTF-8. `casas` is a number of decimals
        // for quantities, while kTexto and kInteiro mark text and whole-number fields. `soDigitos`
        // adds the digit pattern on top of the binding.
        const char *rotulo, *nome, *campo;
        int casas, tamanho;
        bool soDigitos;
    } veiculo[] = {{"Número do motor", "KvDBEdit2", "NUMERO_MOTOR", kTexto, 100, false},
                   {"Série", "KvDBEdit3", "SERIE_VEICULO", kTexto, 100, false},
                   {"Código marca/modelo", "KvDBEdit6", "COD_MARCA_MODELO", kTexto, 100, true},
                   {"Potência", "KvDBEdit7", "POTENCIA_VEICULO", kTexto, 100, false},
                   {"Cilindrada", "KvDBEdit8", "CILINDRADA_VEICULO", kTexto, 100, false},
                   {"Distância entre eixos", "KvDBEdit9", "DIST_ENTRE_EIXO", cq, 18, false},
                   {"Capacidade de tração", "KvDBEdit10", "CAPACIDADE_TRACAO", cq, 18, false},
                   {"Peso líquido", "KvDBEdit11", "PESO_LIQ_VEICULO", cq, 18, false},
                   {"Peso bruto", "KvDBEdit12", "PESO_BRUTO_VEICULO", cq, 18, false},
                   {"Tipo de pintura", "KvDBEdit13", "TIPO_PINTURA_VEICULO", kTexto, 100, false},
                   {"Capacidade de lotação", "KvDBEdit14", "CAP_LOTACAO_VEICULO", kInteiro, 9, true},
                   {"Código da cor", "KvDBEdit15", "COD_COR_VEICULO", kTexto, 100, false},
                   {"Descrição da cor", "KvDBEdit16", "DESC_COR_VEICULO", kTexto, 100, false}};
    fVeiculo->addRow(QStringLiteral("Ano modelo"), KvDBEdit4);
    fVeiculo->addRow(QStringLiteral("Ano fabricação"), KvDBEdit5);
    for (const auto &v : veiculo) {
        QLineEdit *e = m_editor.Liga(gbVeiculo, v.nome, v.campo, v.casas, v.tamanho);
        fVeiculo->addRow(QString::fromUtf8(v.rotulo), v.soDigitos ? digitos(e) : e);
    }
    for (const TComboVeiculo &v : CombosVeiculo()) {
        auto *cb = new QComboBox(gbVeiculo);
        cb->setObjectName(QString::fromLatin1(v.nome));
        cb->addItems(v.itens);
        // Adding items selects the first one; this takes the selection away so that an unfilled
        // field does not look chosen. It comes before the connection below and thus writes
        // nothing.
        cb->setCurrentIndex(-1);
        fVeiculo->addRow(QString::fromUtf8(v.rotulo), cb);
        const QString campo = QString::fromLatin1(v.campo);
        const int tamanho = v.tamanho;
        // Keeps a pointer to the table's row, so the rows returned by CombosVeiculo must live as
        // long as this tab. MostraControles reads the items, field name and code size through it.
        m_combosVeiculo.emplace_back(cb, &v);
        // a vehicle code is written only when one is chosen
        connect(cb, &QComboBox::currentIndexChanged, this, [this, cb, campo, tamanho] {
            // Without a selection the text is empty and the line keeps its code, so clearing the
            // combo does not clear the field. CodigoItemVeiculo turns the item into the stored
            // code; MostraControles goes the other way with IndiceItemVeiculo and the same size.
            if (!m_editor.m_mostrandoLinha && m_editor.bTerminou_OnShow && !cb->currentText().isEmpty())
                DefineCampo(m_editor.m_hospede.Linhas(), campo,
                            CodigoItemVeiculo(cb->currentText(), tamanho));
        });
    }
    // These three edits depend on the filter: without it eventFilter would not see them lose
    // focus, and the checks and writes of the two exit methods would not run.
    KvDBEdit1->installEventFilter(this);
    KvDBEdit4->installEventFilter(this);
    KvDBEdit5->installEventFilter(this);
    fCtrl->addRow(gbVeiculo);
    gbArmas = new QGroupBox(QStringLiteral("Armamento"), tbControles);
    gbArmas->setObjectName(QStringLiteral("gbArmas"));
    auto *fArmas = new QFormLayout(gbArmas);
    ComboBoxIndicadorTipoArma = new QComboBox(gbArmas);
    ComboBoxIndicadorTipoArma->setObjectName(QStringLiteral("ComboBoxIndicadorTipoArma"));
    ComboBoxIndicadorTipoArma->addItems({QStringLiteral("Uso permitido"), QStringLiteral("Uso restrito")});
    ComboBoxIndicadorTipoArma->setCurrentIndex(-1);
    DBEditSerieCano = NovoEdit(gbArmas, QStringLiteral("DBEditSerieCano"));
    DBEditSerieCano->setMaxLength(15);
    DBMemoDescArma = new QPlainTextEdit(gbArmas);
    DBMemoDescArma->setObjectName(QStringLiteral("DBMemoDescArma"));
    DBMemoDescArma->setMaximumHeight(60);
    DBMemoDescArma->setToolTip(QStringLiteral("Descrição completa da arma, compreendendo: \ncalibre, marca, "
                                              "capacidade, tipo de funcionamento,comprimento e \ndemais "
                                              "elementos que permitam a sua perfeita identificação."));
    fArmas->addRow(QStringLiteral("Tipo de arma"), ComboBoxIndicadorTipoArma);
    fArmas->addRow(QStringLiteral("Número de série do cano"), DBEditSerieCano);
    fArmas->addRow(QStringLiteral("Descrição completa da arma"), DBMemoDescArma);
    fCtrl->addRow(gbArmas);
    // This signal also fires when the program sets the text. The flag keeps MostraControles from
    // writing a line's own value back into it.
    connect(DBEditSerieCano, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_editor.m_mostrandoLinha)
            DefineCampo(m_editor.m_hospede.Linhas(), QStringLiteral("ARMA_NUMERO_SERIE_CANO"), t);
    });
    connect(DBMemoDescArma, &QPlainTextEdit::textChanged, this, [this] {
        // The line receives at most 255 characters, but the memo sets no such limit: of a text of
        // 300 the last 45 stay on screen without being stored.
        if (!m_editor.m_mostrandoLinha)
            DefineCampo(m_editor.m_hospede.Linhas(), QStringLiteral("ARMA_DESCRICAO"),
                        DBMemoDescArma->toPlainText().left(255));
    });
}

// Code "1" shows the vehicle group on purchases and sales alike; "2" shows the firearm group on
// sales only. Any other code hides both. Hiding a group does not clear its values.
void TAbaControlesCadItem::MostraGrupos(bool venda, const QString &controle)
{
    gbVeiculo->setVisible(controle == QLatin1String("1"));
    gbArmas->setVisible(venda && controle == QLatin1String("2"));
}

// Call it with m_mostrandoLinha set: the firearm texts and the combos react to being filled, and
// would otherwise write to the line. Chassis and years do not, since they are written on losing
// focus. The fields made with Liga are not refreshed here.
void TAbaControlesCadItem::MostraControles()
{
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    DBEditSerieCano->setText(TextoCampo(l, QStringLiteral("ARMA_NUMERO_SERIE_CANO")));
    DBMemoDescArma->setPlainText(TextoCampo(l, QStringLiteral("ARMA_DESCRICAO")));
    KvDBEdit1->setText(TextoCampo(l, QStringLiteral("CHASSI")));
    KvDBEdit4->setText(TextoCampo(l, QStringLiteral("ANO_MODELO")));
    KvDBEdit5->setText(TextoCampo(l, QStringLiteral("ANO_FABRICACAO")));
    for (const auto &[combo, v] : m_combosVeiculo)
        combo->setCurrentIndex(
            IndiceItemVeiculo(v->itens, TextoCampo(l, QString::fromLatin1(v->campo)), v->tamanho));
}

bool TAbaControlesCadItem::eventFilter(QObject *objeto, QEvent *evento)
{
    // The check runs before the edit itself handles the loss of focus. Returning true on a refused
    // value stops the event there, after the exit method has asked for the focus back. Accepted
    // values and all other events go on to the edit as usual.
    if (evento->type() == QEvent::FocusOut) {
        bool ok = true;
        if (objeto == KvDBEdit1)
            ok = KvDBEdit1Exit();
        else if (objeto == KvDBEdit4 || objeto == KvDBEdit5)
            ok = KvDBEditAnoExit(static_cast<QLineEdit *>(objeto));
        // The cast above is valid because the pointer has just been compared with the two year
        // edits.
        if (!ok)
            return true;
    }
    return QObject::eventFilter(objeto, evento);
}

// ValidaChassi answers with the message to show, or an empty text when the chassis is accepted. On
// an error the line keeps its former CHASSI, the focus is requested after the message, and false
// tells eventFilter to stop the event.
bool TAbaControlesCadItem::KvDBEdit1Exit()
{
    const QString erro = ValidaChassi(KvDBEdit1->text());
    if (!erro.isEmpty()) {
        shared::MostraMensagem(erro, MessageKind::Information);
        KvDBEdit1->setFocus();
        return false;
    }
    DefineCampo(m_editor.m_hospede.Linhas(), QStringLiteral("CHASSI"), KvDBEdit1->text());
    return true;
}

// Serves both year edits and works like the chassis check, with ValidaAno giving the message.
bool TAbaControlesCadItem::KvDBEditAnoExit(QLineEdit *edit)
{
    const QString erro = ValidaAno(edit->text());
    if (!erro.isEmpty()) {
        shared::MostraMensagem(erro, MessageKind::Information);
        edit->setFocus();
        return false;
    }
    // The edit decides the field: KvDBEdit4 is the model year and anything else counts as the year
    // of manufacture. A further year edit would need its own case here.
    DefineCampo(m_editor.m_hospede.Linhas(),
                edit == KvDBEdit4 ? QStringLiteral("ANO_MODELO") : QStringLiteral("ANO_FABRICACAO"),
                edit->text());
    return true;
}

} // namespace tavil::backoffice::items
