// The goods data of the product form's first tab.
#include "backoffice/registrations/products/ui/product_data_fields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/texto_com_casas.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

using campos_produto::Campo;

namespace {

// Text that tryParse rejects becomes zero, so le has a number to compare and store for each
// numeric field.
Currency valorTexto(const QString &t)
{
    Currency v;
    return Currency::tryParse(t.trimmed(), &v) ? v : Currency(0);
}

// Item 0 is blank and carries an empty code, which is how "nothing chosen" reaches le. The other
// items keep the code in their data, apart from the shown text: "A-Arredondamento" carries "A",
// and "A" is what le stores and mostra looks up.
QComboBox *comboCodigos(const char *nome,
                        const std::initializer_list<std::pair<const char *, const char *>> &itens,
                        QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItem(QString(), QString());
    for (const auto &[codigo, texto] : itens)
        c->addItem(QString::fromUtf8(texto), QLatin1String(codigo));
    c->installEventFilter(new campos_produto::LimpaComPonto(c));
    return c;
}

// For values that are shown but not typed. NoFocus also takes the edit out of the Tab order, and
// le does not read these edits back, so whatever they show cannot reach the record.
QLineEdit *somenteLeitura(const char *nome, QWidget *pai)
{
    auto *e = Campo(nome, 60, pai);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A row of captions and controls; the caption of the row is the first one.
QWidget *linha(QFormLayout *f, const QString &rotulo,
               const std::vector<std::pair<QString, QWidget *>> &campos, QWidget *pai)
{
    // This container is the field the form layout knows for the row. Hiding the row later has to
    // go through it, not through one of the controls inside, which is why the callers that need
    // that keep the returned pointer.
    auto *w = new QWidget(pai);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    bool primeiro = true;
    for (const auto &[texto, campo] : campos) {
        // The first control gets no label of its own because rotulo already captions the row; a
        // text paired with it would be dropped, so callers pass an empty one.
        if (!primeiro)
            h->addWidget(new QLabel(texto, w));
        // The controls were created as children of the page; inside the container they are shown
        // and hidden together with the row.
        campo->setParent(w);
        h->addWidget(campo);
        primeiro = false;
    }
    h->addStretch();
    f->addRow(rotulo, w);
    return w;
}

// An invalid date becomes empty text. The pattern is the one le parses the registration date with
// and the one its input mask follows, so the three have to change together.
QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// Being a child of the page ties this object's life to it, which the borrowed references to the
// page's connection, record and parameters depend on. The controls are created here but get their
// place in the form only in montaDescricaoComplementar and montaDados.
TCamposDadosProduto::TCamposDadosProduto(TAbaCadastroProduto &pagina)
    : QObject(&pagina), m_pagina(pagina), m_conexao(pagina.m_conexao), m_cadastro(pagina.m_cadastro),
      m_parametros(pagina.m_parametros)
{
    QWidget *pai = &pagina;
    KvDBEditDescCmpl = Campo("KvDBEditDescCmpl", 120, pai);
    KvDBEditQtdMinima = Campo("KvDBEditQtdMinima", 20, pai);
    KvDBEditPeso = Campo("KvDBEditPeso", 20, pai);
    KvDBEditPesoLiquido = Campo("KvDBEditPesoLiquido", 20, pai);
    KvDBEditEXTIPI = Campo("KvDBEditEXTIPI", 3, pai);
    KvDBEditFCI = Campo("KvDBEditFCI", 36, pai);
    KvDBEditICMSEfetivo = Campo("KvDBEditICMSEfetivo", 10, pai);
    KvDBEditUltFornec = somenteLeitura("KvDBEditUltFornec", pai);
    KvDBEditUltCompra = somenteLeitura("KvDBEditUltCompra", pai);
    KvDBEditUltVenda = somenteLeitura("KvDBEditUltVenda", pai);
    KvDBEditIRRF = Campo("KvDBEditIRRF", 10, pai);
    KvDBEditPrcDolar = Campo("KvDBEditPrcDolar", 20, pai);
    ComboBoxIAT = comboCodigos("ComboBoxIAT", {{"A", "A-Arredondamento"}, {"T", "T-Truncamento"}}, pai);
    ComboBoxIPPT = comboCodigos("ComboBoxIPPT", {{"P", "P-Produção Própria"}, {"T", "T-Terceiros"}}, pai);
    // The star lets the edit be left empty. The validator filters typing; text put in by mostra
    // through setText does not pass through it.
    KvDBEditEXTIPI->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), KvDBEditEXTIPI));
    KvDBEditDtCadastro = Campo("KvDBEditDtCadastro", 10, pai);
    // With this mask an untouched edit returns "//" rather than an empty string, because the
    // slashes belong to the text. le relies on that failing to parse as a date.
    KvDBEditDtCadastro->setInputMask(QStringLiteral("99/99/9999;_"));
    KvDBEditEmpCadastro = somenteLeitura("KvDBEditEmpCadastro", pai);
    KvDBEditAdicional1 = Campo("KvDBEditAdicional1", 60, pai);
    KvDBEditAdicional2 = Campo("KvDBEditAdicional2", 60, pai);
    dblCFOP_NF = new QComboBox(pai);
    dblCFOP_NF->setObjectName(QStringLiteral("dblCFOP_NF"));
    // Runs when the edit loses focus or Enter is pressed, not at each key, so a half-typed price
    // is not checked.
    connect(KvDBEditPrcDolar, &QLineEdit::editingFinished, this,
            [this] { m_pagina.confereFaixa(KvDBEditPrcDolar, QStringLiteral("Preço em US$")); });
}

void TCamposDadosProduto::montaDescricaoComplementar(QFormLayout *f)
{
    // The edit is alone in its row, so ajusta can hide the row by the edit itself; rows built by
    // linha need their container.
    f->addRow(QStringLiteral("Desc. Complementar:"), KvDBEditDescCmpl);
}

void TCamposDadosProduto::montaDados(QFormLayout *f)
{
    QWidget *pai = &m_pagina;
    // The containers kept in members are the goods rows that ajusta hides. The CFOP and
    // registration rows stay visible for a service, so the first is not kept and the second is
    // needed just below to find its label.
    m_linhaQuantidades = linha(f, QStringLiteral("Qtd. Mínima:"),
                               {{QString(), KvDBEditQtdMinima},
                                {QStringLiteral("Peso Bruto:"), KvDBEditPeso},
                                {QStringLiteral("Peso Líquido:"), KvDBEditPesoLiquido}},
                               pai);
    m_linhaFiscal = linha(f, QStringLiteral("Exc. Fiscal:"),
                          {{QString(), KvDBEditEXTIPI},
                           {QStringLiteral("FCI:"), KvDBEditFCI},
                           {QStringLiteral("%ICMS Efetivo:"), KvDBEditICMSEfetivo}},
                          pai);
    m_linhaIAT = linha(f, QStringLiteral("IAT:"),
                       {{QString(), ComboBoxIAT}, {QStringLiteral("IPPT:"), ComboBoxIPPT}}, pai);
    linha(f, QStringLiteral("CFOP NF:"),
          {{QString(), dblCFOP_NF},
           {QStringLiteral("% IRRF:"), KvDBEditIRRF},
           {QStringLiteral("Preço em US$:"), KvDBEditPrcDolar}},
          pai);
    m_linhaUltimos = linha(f, QStringLiteral("Último Fornecedor:"),
                           {{QString(), KvDBEditUltFornec},
                            {QStringLiteral("Última Compra:"), KvDBEditUltCompra},
                            {QStringLiteral("Última Venda:"), KvDBEditUltVenda}},
                           pai);
    // linha makes no label for the first control and the caption "Dt. Cadastro:" lives outside the
    // container, so the one label inside is the company's.
    QWidget *cadastro = linha(
        f, QStringLiteral("Dt. Cadastro:"),
        {{QString(), KvDBEditDtCadastro}, {QStringLiteral("Empresa Cadastro:"), KvDBEditEmpCadastro}}, pai);
    // the company's caption is the label made for it in the row
    m_rotuloEmpresa = cadastro->findChildren<QLabel *>().value(0);
    // The company shares its row with the registration date, so its edit and label are hidden one
    // by one and the date stays.
    const bool compartilha = shared::UtilizaMultiEmpresa(m_conexao);
    KvDBEditEmpCadastro->setVisible(compartilha);
    if (m_rotuloEmpresa)
        m_rotuloEmpresa->setVisible(compartilha);
    // the additional fields carry the captions the company gave them
    const std::pair<const char *, QLineEdit *> adicionais[] = {{"AD_ESTOQUE1", KvDBEditAdicional1},
                                                               {"AD_ESTOQUE2", KvDBEditAdicional2}};
    // A caption "Cor" gives the row "Cor: "; an empty one hides the row. The hidden edit is still
    // filled by mostra and read by le, so a stored value survives without a caption.
    for (const auto &[chave, edit] : adicionais) {
        const QString rotulo = shared::LeParametro(m_conexao, QLatin1String(chave)).trimmed();
        f->addRow(rotulo + QStringLiteral(": "), edit);
        f->setRowVisible(edit, !rotulo.isEmpty());
    }
}

// Fills the product's fields first, then those of the current identifier. Without identifiers it
// stops halfway and the second group keeps the text it had.
void TCamposDadosProduto::mostra()
{
    const auto &e = m_cadastro.estoque;
    // Prices and quantities have separate decimal settings; the rates use a fixed two decimals.
    const int casasPreco = m_parametros.casasDecimaisPreco, casasQtde = m_parametros.casasDecimaisQtde;
    campos_produto::PreencheCFOP(dblCFOP_NF, ListaCFOPSaida(m_conexao), e.cfopNf);
    KvDBEditIRRF->setText(TextoComCasas(e.irrf, 2));
    KvDBEditPrcDolar->setText(TextoComCasas(e.prcDolar, casasPreco));
    KvDBEditUltFornec->setText(e.nomeUltFornec);
    KvDBEditUltVenda->setText(data(e.ultVenda));
    KvDBEditDtCadastro->setText(data(e.dtCadastro));
    // a stored product keeps the date it was registered on
    KvDBEditDtCadastro->setReadOnly(!m_cadastro.novo() || m_pagina.somenteConsulta());
    KvDBEditEmpCadastro->setText(e.empCadastro);
    KvDBEditAdicional1->setText(e.adicional1);
    KvDBEditAdicional2->setText(e.adicional2);
    if (m_cadastro.itens.empty())
        return;
    const auto &i = m_cadastro.atual();
    KvDBEditDescCmpl->setText(i.descCmpl);
    KvDBEditQtdMinima->setText(TextoComCasas(i.qtdMinima, casasQtde));
    KvDBEditPeso->setText(TextoComCasas(i.peso, casasQtde));
    KvDBEditPesoLiquido->setText(TextoComCasas(i.pesoLiquido, casasQtde));
    KvDBEditEXTIPI->setText(i.extipi);
    KvDBEditFCI->setText(i.fci);
    KvDBEditICMSEfetivo->setText(TextoComCasas(i.icmsEfetivo, 2));
    KvDBEditUltCompra->setText(data(i.ultCompra));
    // The stored value is reduced to one capital letter before the lookup: " a" becomes "A" and
    // finds "A-Arredondamento". findData returns -1 for an unknown or empty code, and max turns
    // that into 0, the blank item.
    ComboBoxIAT->setCurrentIndex(std::max(0, ComboBoxIAT->findData(i.iat.trimmed().left(1).toUpper())));
    ComboBoxIPPT->setCurrentIndex(std::max(0, ComboBoxIPPT->findData(i.ippt.trimmed().left(1).toUpper())));
}

// The reverse of mostra: product values are written straight to the record, while the identifier's
// are first gathered in locals so they can be compared with the stored ones.
void TCamposDadosProduto::le()
{
    auto &e = m_cadastro.estoque;
    e.cfopNf = dblCFOP_NF->currentData().toString();
    e.irrf = valorTexto(KvDBEditIRRF->text());
    e.prcDolar = valorTexto(KvDBEditPrcDolar->text());
    e.adicional1 = KvDBEditAdicional1->text();
    e.adicional2 = KvDBEditAdicional2->text();
    // The date is taken for a new product alone, and only when it parses: "05/03/2024" is stored,
    // while "//" or "31/02/2024" leaves the record's date as it was.
    if (m_cadastro.novo())
        if (const QDate d = QDate::fromString(KvDBEditDtCadastro->text(), QStringLiteral("dd/MM/yyyy"));
            d.isValid())
            e.dtCadastro = d;
    if (m_cadastro.itens.empty())
        return;
    auto &i = m_cadastro.atual();
    const QString descCmpl = KvDBEditDescCmpl->text();
    const Currency qtdMinima = valorTexto(KvDBEditQtdMinima->text()), peso = valorTexto(KvDBEditPeso->text()),
                   pesoLiquido = valorTexto(KvDBEditPesoLiquido->text()),
                   icmsEfetivo = valorTexto(KvDBEditICMSEfetivo->text());
    const QString extipi = KvDBEditEXTIPI->text().trimmed(), fci = KvDBEditFCI->text().trimmed(),
                  iat = ComboBoxIAT->currentData().toString(), ippt = ComboBoxIPPT->currentData().toString();
    // Must come before the assignments below, after which nothing would differ. Only a row in the
    // state Carregada moves to Alterada: a minimum quantity changed from 5 to 8 marks it, and a
    // row in another state keeps that state.
    if (i.estado == EstadoLinha::Carregada &&
        (descCmpl != i.descCmpl || qtdMinima != i.qtdMinima || peso != i.peso ||
         pesoLiquido != i.pesoLiquido || icmsEfetivo != i.icmsEfetivo || extipi != i.extipi || fci != i.fci ||
         iat != i.iat || ippt != i.ippt))
        i.estado = EstadoLinha::Alterada;
    i.descCmpl = descCmpl;
    i.qtdMinima = qtdMinima;
    i.peso = peso;
    i.pesoLiquido = pesoLiquido;
    i.icmsEfetivo = icmsEfetivo;
    i.extipi = extipi;
    i.fci = fci;
    i.iat = iat;
    i.ippt = ippt;
}

// Works on rows already placed in the form, so montaDescricaoComplementar and montaDados have to
// run first. Hiding a row does not clear its controls; le still reads them.
void TCamposDadosProduto::ajusta(bool servico)
{
    QFormLayout *f = m_pagina.m_form;
    f->setRowVisible(KvDBEditDescCmpl, !servico);
    for (QWidget *w : {m_linhaQuantidades, m_linhaFiscal, m_linhaIAT, m_linhaUltimos})
        f->setRowVisible(w, !servico);
}

} // namespace tavil::backoffice
