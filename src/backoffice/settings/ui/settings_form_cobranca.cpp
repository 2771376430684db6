// The settings form's pages "Cobrança" and "Contas": interest rates, fines and the accounts.
#include "backoffice/settings/ui/settings_form_pages_apoio.h"

namespace tavil::backoffice {

// --- "Cobrança" ---

void TFormParametrizacoes::montaCobranca(QWidget *conteudo, QVBoxLayout *layout,
                                         const QHash<QString, QGroupBox *> &grupos)
{
    layout->insertWidget(0, rotulo(QStringLiteral("Cálculo de juros para contas em atraso:"), conteudo));
    QGroupBox *taxa = grupos.value(QStringLiteral("Taxa"));
    KvNumEditDiaria = Controle<TKvNumEdit>(QStringLiteral("KvNumEditDiaria"));
    KvNumEditMulta = Controle<TKvNumEdit>(QStringLiteral("KvNumEditMulta"));
    KvNumEditDiaria->setDecimals(6);
    KvNumEditMulta->setDecimals(2);
    auto *layoutTaxa = static_cast<QVBoxLayout *>(taxa->layout());
    for (auto [campo, nome, legenda] : {std::tuple{&KvNumEditMensal, "KvNumEditMensal", "Mensal:"},
                                        std::tuple{&KvNumEditAnual, "KvNumEditAnual", "Anual:"}}) {
        *campo = nomeado(new TKvNumEdit(taxa), nome);
        (*campo)->setDecimals(6);
        auto *linha = new QHBoxLayout;
        linha->addWidget(rotulo(QString::fromUtf8(legenda), taxa));
        linha->addWidget(*campo, 1);
        layoutTaxa->addLayout(linha);
    }
    for (TKvNumEdit *campo : {KvNumEditDiaria, KvNumEditMensal, KvNumEditAnual, KvNumEditMulta}) {
        campo->installEventFilter(this);
        campo->setFixedWidth(130);
    }

    QGroupBox *calcular = grupos.value(QStringLiteral("Calcular juros/multa"));
    auto *layoutCalc = static_cast<QVBoxLayout *>(calcular->layout());
    RadioButtonJurosSimples =
        nomeado(new QRadioButton(QStringLiteral("Juros simples"), calcular), "RadioButtonJurosSimples");
    RadioButtonJurosCompostos =
        nomeado(new QRadioButton(QStringLiteral("Juros compostos"), calcular), "RadioButtonJurosCompostos");
    layoutCalc->insertWidget(0, RadioButtonJurosCompostos);
    layoutCalc->insertWidget(0, RadioButtonJurosSimples);
    connect(RadioButtonJurosSimples, &QRadioButton::clicked, this,
            [this] { RadioButtonJurosSimplesClick(); });
    connect(RadioButtonJurosCompostos, &QRadioButton::clicked, this,
            [this] { RadioButtonJurosCompostosClick(); });

    auto *vencimento = new QHBoxLayout;
    vencimento->addWidget(rotulo(QStringLiteral("Vencimento para: "), conteudo));
    CheckBoxDiaUtilAnterior =
        nomeado(new QCheckBox(QStringLiteral("Dia útil anterior"), conteudo), "CheckBoxDiaUtilAnterior");
    CheckBoxProximoDiaUtil =
        nomeado(new QCheckBox(QStringLiteral("Próximo dia útil"), conteudo), "CheckBoxProximoDiaUtil");
    vencimento->addWidget(CheckBoxDiaUtilAnterior);
    vencimento->addWidget(CheckBoxProximoDiaUtil);
    vencimento->addStretch();
    layout->addLayout(vencimento);
    connect(CheckBoxDiaUtilAnterior, &QCheckBox::clicked, this, [this] { CheckBoxDiaUtilAnteriorClick(); });
    connect(CheckBoxProximoDiaUtil, &QCheckBox::clicked, this, [this] { CheckBoxProximoDiaUtilClick(); });

    auto *limite = new QHBoxLayout;
    limite->addWidget(
        rotulo(QStringLiteral("Solicitar senha do supervisor/gerente para descontos acima de "), conteudo));
    editPerclDescRecebContas = nomeado(new QLineEdit(conteudo), "editPerclDescRecebContas");
    editPerclDescRecebContas->setMaxLength(3);
    editPerclDescRecebContas->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,3}")), editPerclDescRecebContas));
    editPerclDescRecebContas->setFixedWidth(40);
    limite->addWidget(editPerclDescRecebContas);
    limite->addWidget(rotulo(QStringLiteral("%, no recebimento de contas"), conteudo));
    limite->addStretch();
    layout->addLayout(limite);

    pnlContasAtraso = nomeado(new QWidget(conteudo), "pnlContasAtraso");
    auto *bloqueio = new QHBoxLayout(pnlContasAtraso);
    bloqueio->setContentsMargins(0, 0, 0, 0);
    chbxBloquearVendasPrazo = nomeado(
        new QCheckBox(
            QStringLiteral(
                "Solicitar senha para liberar venda a prazo - clientes com contas vencidas a mais de"),
            pnlContasAtraso),
        "chbxBloquearVendasPrazo");
    seDiasVencidas = nomeado(new QSpinBox(pnlContasAtraso), "seDiasVencidas");
    seDiasVencidas->setRange(1, 99);
    seDiasVencidas->setEnabled(false);
    bloqueio->addWidget(chbxBloquearVendasPrazo);
    bloqueio->addWidget(seDiasVencidas);
    bloqueio->addWidget(rotulo(QStringLiteral("dias"), pnlContasAtraso));
    bloqueio->addStretch();
    layout->addWidget(pnlContasAtraso);
    connect(chbxBloquearVendasPrazo, &QCheckBox::clicked, this, [this] { chbxBloquearVendasPrazoClick(); });

    connect(Controle<QCheckBox>(QStringLiteral("chbxMesCheio")), &QCheckBox::clicked, this,
            [this] { chbxMesCheioClick(); });
    for (const char *nome :
         {"chbxVCTO_MESMO_DIA", "chbxRECEBER_MENOR_CALCULADO", "chbxRECEBER_CONTAS_SEPARADAS",
          "chkConsideraValorPago", "chbxPAGAR_CONTAS_SEPARADAS"})
        connect(Controle<QCheckBox>(QString::fromLatin1(nome)), &QCheckBox::clicked, this,
                [this] { CheckBoxDiaUtilAnteriorClick(); });
    layout->addWidget(rotulo(
        QStringLiteral("Padrão para cálculo de juros compostos 21/252 dias úteis no mês/ano"), conteudo));
    layout->addWidget(rotulo(
        QStringLiteral("Obs.: Para boletos é necessário informar na configuração da carteira. "), conteudo));
}

namespace {
void mostraTaxas(const TTaxasJuros &t, TKvNumEdit *diaria, TKvNumEdit *mensal, TKvNumEdit *anual)
{
    diaria->setNumericValue(t.diaria);
    mensal->setNumericValue(t.mensal);
    anual->setNumericValue(t.anual);
}
} // namespace

void TFormParametrizacoes::KvNumEditDiariaExit()
{
    mostraTaxas(TaxasPelaDiaria(KvNumEditDiaria->NumericValue(), RadioButtonJurosSimples->isChecked(),
                                iDiasMes, iDiasAno),
                KvNumEditDiaria, KvNumEditMensal, KvNumEditAnual);
}

void TFormParametrizacoes::KvNumEditMensalExit()
{
    mostraTaxas(TaxasPelaMensal(KvNumEditMensal->NumericValue(), RadioButtonJurosSimples->isChecked(),
                                iDiasMes, iDiasAno),
                KvNumEditDiaria, KvNumEditMensal, KvNumEditAnual);
}

void TFormParametrizacoes::KvNumEditAnualExit()
{
    mostraTaxas(TaxasPelaAnual(KvNumEditAnual->NumericValue(), RadioButtonJurosSimples->isChecked(), iDiasMes,
                               iDiasAno),
                KvNumEditDiaria, KvNumEditMensal, KvNumEditAnual);
}

void TFormParametrizacoes::RadioButtonJurosSimplesClick()
{
    KvNumEditDiariaExit();
}

void TFormParametrizacoes::RadioButtonJurosCompostosClick()
{
    KvNumEditDiariaExit();
}

void TFormParametrizacoes::chbxMesCheioClick()
{
    const bool mesCheio = Controle<QCheckBox>(QStringLiteral("chbxMesCheio"))->isChecked();
    iDiasMes = DiasMesJuros(mesCheio);
    iDiasAno = DiasAnoJuros(mesCheio);
}

void TFormParametrizacoes::KvNumEditMultaExit()
{
    const QString texto = AvisoMulta(KvNumEditMulta->NumericValue());
    if (!texto.isEmpty())
        shared::MostraMensagem(texto, MessageKind::Information);
}

void TFormParametrizacoes::CheckBoxProximoDiaUtilClick()
{
    if (CheckBoxProximoDiaUtil->isChecked())
        CheckBoxDiaUtilAnterior->setChecked(false);
}

void TFormParametrizacoes::CheckBoxDiaUtilAnteriorClick()
{
    if (CheckBoxDiaUtilAnterior->isChecked())
        CheckBoxProximoDiaUtil->setChecked(false);
}

void TFormParametrizacoes::chbxBloquearVendasPrazoClick()
{
    seDiasVencidas->setEnabled(chbxBloquearVendasPrazo->isChecked());
}

// --- "Contas" ---

void TFormParametrizacoes::montaContas(QWidget *conteudo, QVBoxLayout *layout)
{
    for (const TContaParametro &c : ContasParametrizacoes()) {
        auto *linha = new QHBoxLayout;
        auto *r = rotulo(c.legenda, conteudo);
        r->setFixedWidth(150);
        auto *combo = new QComboBox(conteudo);
        combo->setObjectName(c.lookup);
        combo->view()->setMinimumWidth(350);
        combo->installEventFilter(this);
        linha->addWidget(r);
        linha->addWidget(combo, 1);
        layout->addLayout(linha);
        lookupsContas.insert(c.lookup, combo);
        m_controles.insert(c.lookup, combo);
        const QString campo = c.campo;
        connect(combo, &QComboBox::activated, this,
                [this, combo, campo](int indice) { cdsContas[campo] = combo->itemData(indice).toString(); });
    }
}

void TFormParametrizacoes::EscolheConta(const QString &lookup, const QString &codigo)
{
    QComboBox *combo = lookupsContas.value(lookup);
    for (const TContaParametro &c : ContasParametrizacoes())
        if (c.lookup == lookup)
            cdsContas[c.campo] = codigo;
    combo->setCurrentIndex(combo->findData(codigo));
}

} // namespace tavil::backoffice
