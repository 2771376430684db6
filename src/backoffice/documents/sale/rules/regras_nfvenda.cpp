/*
 * Turns the inputs of the sale invoice window into decisions and applies some of them to the
 * datasets in TDadosNFVenda. Many functions touch no shared state: they take strings or an input
 * struct and return the new value, with any message for the caller to show. "Already shown" flags
 * travel in with the input and out with the result, so the caller has to hand them back on the
 * next call. The functions that work on the invoice lines share cdsNFV_Item and the flags in
 * dados.estado, and settle a pending edit with checkBrowseMode before they walk or change rows.
 * ReplicaCFOPItens opens its message boxes itself.
 */
#include "backoffice/documents/sale/rules/regras_nfvenda.h"

#include <QRegularExpression>

#include <algorithm>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/model/rateio_nfvenda.h"
#include "platform/core/format.h"
#include "platform/core/percentage.h"
#include "platform/dataset/field.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice::sale_form {

using platform::dataset::ClientDataSet;

namespace {

// A null and a missing column both read as empty text, so callers need only one test for "no
// value".
QString Texto(const ClientDataSet &ds, const char *campo)
{
    const auto *f = ds.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asString() : QString();
}

// Null and missing both read as 0, which callers cannot tell from a stored 0.
int Inteiro(const ClientDataSet &ds, const char *campo)
{
    const auto *f = ds.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asInteger() : 0;
}

} // namespace

// Only the prefix counts, after trimming and upper-casing, so " pr123" is a producer too.
bool ProdutorRural(const QString &rgIE)
{
    return rgIE.trimmed().toUpper().startsWith(QLatin1String("PR"));
}

QString DefineEstadoDestino(const QString &ufEmitente, const std::optional<TClienteDestino> &cliente)
{
    QString uf = ufEmitente;
    // A producer without CPF keeps the issuer's state already in uf; one with a CPF follows the
    // city like other customers.
    if (cliente && !(ProdutorRural(cliente->rgIE) && cliente->cpf.trimmed().isEmpty()))
        uf = cliente->ufCidade;
    uf = uf.trimmed().toUpper();
    // Has to run before the validity check, which would turn a foreign customer into "SP". With
    // issuer "MG", a customer in "EX" gives "MG", while a customer whose city has no state gives
    // "SP".
    if (uf == QLatin1String("EX"))
        uf = ufEmitente.trimmed().toUpper();
    if (uf.size() != 2 || !shared::UfValida(uf) || uf == QLatin1String("EX"))
        uf = QStringLiteral("SP");
    return uf;
}

// The order of the steps is the precedence. The recorded indicator comes first, the defaults fill
// it only while blank, and two cases overwrite whatever is there: a customer with neither PJ row
// nor producer registration, and a foreign one.
TIndicadorIE DefineIndicadorIE(const TEntradaIndicadorIE &e)
{
    TIndicadorIE r;
    if (e.tagForm == 1 && e.sTipoCont == QLatin1String("N"))
        r.sIND_IE_DEST = e.indIENota.trimmed();
    const bool produtor = ProdutorRural(e.rgIE);
    if (e.temPJ || produtor) {
        r.mostraBotao = true;
    } else {
        r.mostraBotao = false;
        // Replaces even the indicator recorded on the invoice.
        r.sIND_IE_DEST = QStringLiteral("9");
    }
    // Runs before the PJ row is consulted, so a producer with no recorded indicator gets "1"
    // whatever pjIndIE holds.
    if (produtor && r.sIND_IE_DEST.isEmpty())
        r.sIND_IE_DEST = QStringLiteral("1");
    // Placed after the producer rule so that a foreign customer ends with "9" and no button in
    // every case.
    if (e.uf.trimmed().toUpper() == QLatin1String("EX")) {
        r.mostraBotao = false;
        r.larguraEstrangeiro = true;
        r.sIND_IE_DEST = QStringLiteral("9");
    }
    // Still blank here only for a customer with a PJ row who is neither a producer nor foreign. If
    // pjIndIE is blank as well, marcado stays Nenhum.
    if (r.sIND_IE_DEST.isEmpty())
        r.sIND_IE_DEST = e.pjIndIE.trimmed();
    if (r.sIND_IE_DEST == QLatin1String("1"))
        r.marcado = TItemContribuinte::Contribuinte;
    else if (r.sIND_IE_DEST == QLatin1String("2"))
        r.marcado = TItemContribuinte::Isento;
    else if (r.sIND_IE_DEST == QLatin1String("9"))
        r.marcado = TItemContribuinte::NaoContribuinte;
    // With no customer, or a blank registration, habilitaIsento stays unset, which is different
    // from false: it gives no instruction about the menu items.
    if (e.temCliente) {
        const QString ie = e.pjInscEstad.trimmed().toUpper();
        if (ie == QLatin1String("ISENTO"))
            r.habilitaIsento = true;
        else if (!ie.isEmpty())
            r.habilitaIsento = false;
    }
    return r;
}

QString RotuloContribuinte(TItemContribuinte item)
{
    switch (item) {
    case TItemContribuinte::Contribuinte:
        return QStringLiteral("- Contribuinte de ICMS");
    case TItemContribuinte::NaoContribuinte:
        return QStringLiteral("- Não Contribuinte de ICMS");
    case TItemContribuinte::Isento:
        return QStringLiteral("- Isento");
    case TItemContribuinte::Nenhum:
        break;
    }
    return {};
}

// '6' with "5102" gives "6102". Expects four digits without a dot: what follows the fourth
// character is dropped, and an empty CFOP gives the digit alone.
QString CFOPComPrimeiroDigito(const QChar &digito, const QString &cfop)
{
    return QString(digito) + cfop.mid(1, 3);
}

TResultadoCFOPDestino AjustaCFOPDestino(const TEntradaCFOPDestino &e,
                                        const std::function<bool(const QString &)> &existeCFOP)
{
    TResultadoCFOPDestino r;
    r.cfop = e.cfopTrabalho;
    r.mostrouMensagem = e.mostrouMensagem;
    const QString nat = e.cfopNatureza.trimmed();
    // Only natures of groups 5 and 6 are adjusted. Equal CNPJs, as in an invoice from the issuer
    // to itself, also leave the working CFOP alone; they are compared as text, so both must be
    // written the same way.
    if (!(nat.startsWith(u'5') || nat.startsWith(u'6')) || !e.temCliente ||
        e.cnpjCliente.trimmed() == e.cnpjEmitente.trimmed())
        return r;
    const QString emitente = e.ufEmitente.trimmed().toUpper();
    QString destino = e.ufCliente.trimmed().toUpper();
    QString entrega;
    if (e.usaEnderecoEntrega) {
        if (e.temEnderecoEntrega) {
            entrega = e.ufEntrega.trimmed().toUpper();
            // The delivery state decides unless the delivery indicator is "1"; a contributor is
            // still judged by its own state.
            destino =
                e.indIEEntrega.trimmed() != QLatin1String("1") ? entrega : e.ufCliente.trimmed().toUpper();
        } else {
            destino.clear();
        }
    }
    // Digits 2 to 4 come from the nature, not from the working CFOP: for a customer in the
    // issuer's state, nature "6102" and working "6108" give "5102".
    if ((destino == emitente && !r.cfop.startsWith(u'5')) || destino == QLatin1String("EX")) {
        r.cfop = CFOPComPrimeiroDigito(u'5', nat);
    } else if (destino != emitente && destino != QLatin1String("EX") && !nat.startsWith(u'6')) {
        if (e.usaEnderecoEntrega) {
            // Tested apart from destino, which may be the customer's state. Issuer in SP,
            // contributor in MG and delivery in SP leave the CFOP as it was.
            if (entrega != emitente)
                r.cfop = CFOPComPrimeiroDigito(u'6', nat);
        } else {
            // From nature "5102" an out-of-state customer gets "6102", or "5102" when vendaInterna
            // is set. The candidate is taken only if registered; otherwise the working CFOP stays
            // and the message explains why.
            const QString candidato = CFOPComPrimeiroDigito(e.vendaInterna ? u'5' : u'6', nat);
            if (existeCFOP(candidato)) {
                r.cfop = candidato;
            } else if (!r.mostrouMensagem) {
                r.mensagem =
                    QStringLiteral("O cliente informado é de UF diferente da UF do emitente, portanto "
                                   "não pode ser alterado para o CFOP ") +
                    candidato + QStringLiteral(".\r\rPor favor verifique a natureza de operação informada.");
                r.mostrouMensagem = true;
            }
        }
    }
    // Compared with the CFOP received, so assigning the same value again does not count as a
    // change.
    r.mudou = r.cfop != e.cfopTrabalho;
    return r;
}

void ReplicaCFOPItens(sale::TDadosNFVenda &dados, const QString &cfopTrabalho,
                      const std::function<bool(const QString &)> &existeCFOP, bool a1NaoMovimenta)
{
    ClientDataSet &l = dados.cdsNFV_Item;
    // The length is tested without trimming, so a CFOP with spaces or a dot replicates nothing.
    if (l.isEmpty() || cfopTrabalho.size() != 4)
        return;
    l.checkBrowseMode();
    const int atual = l.recNo();
    bool perguntou = false;
    bool sim = false;
    const bool trabalhoExiste = existeCFOP(cfopTrabalho);
    for (l.first(); !l.eof(); l.next()) {
        const QString cfop = Texto(l, "CFOP").trimmed();
        if (cfop.isEmpty())
            continue;
        QString novo = cfop;
        // Working "6102" turns a line's "5405" into "6405" if that is registered, else the line
        // keeps "5405". Either way 405 differs from 102, so the line goes on to the question
        // below.
        const QString comDigito = CFOPComPrimeiroDigito(cfopTrabalho.at(0), cfop);
        if (comDigito != cfop && existeCFOP(comDigito))
            novo = comDigito;
        if (novo.mid(1, 3) != cfopTrabalho.mid(1, 3) && trabalhoExiste) {
            const auto &origem = l.fieldByName(QStringLiteral("IMPORTACAO_TIPO"));
            const bool importada = !origem.isNull() && !origem.asString().trimmed().isEmpty();
            // perguntou limits the question to once per run, while bPerguntouDAV silences it in
            // later runs too.
            if (!perguntou && !dados.estado.bPerguntouDAV) {
                perguntou = true;
                if (a1NaoMovimenta) {
                    shared::CaixaMensagem(
                        QStringLiteral(
                            "Para notas modelo 1 não é permitido usar CFOP que movimenta estoque. Os "
                            "CFOPs dos itens serão replicados conforme natureza da operação informada."),
                        QStringLiteral("Atenção"), platform::MbOk | platform::MbIconInformation);
                    sim = true;
                } else {
                    sim = shared::CaixaMensagem(
                              QStringLiteral("CFOP da nota diferente dos itens.\rDeseja atribuir o "
                                             "CFOP para todos os itens lançados?"),
                              QStringLiteral("Alteração de CFOP"),
                              platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
                }
            }
            // Comes after the question so that an imported line records the answer just given.
            // Without an imported line neither flag is set, and the next run may ask again.
            if (importada) {
                if (sim)
                    dados.estado.bCfop_atribuir_itensDAV = true;
                dados.estado.bPerguntouDAV = true;
            }
            // sim covers the remaining lines of this run; the stored flag carries an earlier Yes
            // into runs that ask nothing.
            if (sim || dados.estado.bCfop_atribuir_itensDAV)
                novo = cfopTrabalho;
        }
        if (novo != cfop) {
            l.edit();
            l.fieldByName(QStringLiteral("CFOP")).setAsString(novo);
            l.post();
        }
    }
    // The loop leaves the cursor at the end, so the user's row is restored, capped at the present
    // record count.
    if (atual > 0)
        l.setRecNo(std::min(atual, l.recordCount()));
}

TEnderecoEntregaAplicado AplicaEnderecoEntrega(const TEntradaEnderecoEntrega &e)
{
    TEnderecoEntregaAplicado r;
    // Carried over before the early return, so unticking the address and ticking it again does not
    // repeat the notice.
    r.mensagemExibida = e.mensagemExibida;
    if (!e.marcado || !e.temEndereco) {
        r.uf = e.ufCliente.trimmed().toUpper();
        return r;
    }
    r.uf = e.ufEntrega.trimmed().toUpper();
    r.iID_END_CMPL = e.idEndereco;
    if (e.indIECliente.trimmed() != QLatin1String("1") && r.uf != e.ufEmitente.trimmed().toUpper() &&
        !e.mensagemExibida && e.notaNova) {
        r.mensagem =
            QStringLiteral("Endereço de Entrega do Cliente é diferente da UF do emitente. Será emitida a "
                           "NF-e Interestadual, utilizando o Endereço de Entrega para o cliente.");
        r.mensagemExibida = true;
    }
    return r;
}

std::optional<QString> AnexaObservacaoNatureza(const QString &infCompEdit, const QString &observacao,
                                               const QString &anterior)
{
    const QString obs = observacao.trimmed();
    // The blank test comes first because every text contains an empty string.
    if (obs.isEmpty() || infCompEdit.contains(obs) || (!anterior.isEmpty() && anterior.contains(obs)))
        return std::nullopt;
    const QString primeira = obs.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    // This looks the other way round: a line already typed that is part of the observation's first
    // line blocks it. "Ref. pedido" in the text stops "Ref. pedido 10".
    for (const QString &linha : infCompEdit.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (!linha.trimmed().isEmpty() && primeira.contains(linha.trimmed()))
            return std::nullopt;
    return infCompEdit.isEmpty() ? obs : infCompEdit + u' ' + obs;
}

bool A1NaoMovimenta(const QString &ufEmitente, const QString &modelo, bool existeModelo55)
{
    const QString uf = ufEmitente.trimmed().toUpper();
    if (uf != QLatin1String("MG") && uf != QLatin1String("RO"))
        return false;
    return existeModelo55 && modelo.trimmed() == QLatin1String("1");
}

Currency DescontoDigitado(const QString &texto, Currency totalProdutos)
{
    // Dots are dropped as thousands separators: "1.234,56" is read as "1234,56", and "1.50" as
    // "150".
    const QString t = texto.trimmed().remove(u'.');
    const Currency d = platform::StrToCurrDef(t, Currency());
    // "-10" on products of 200,00 gives a discount of 20,00. Text that is no number falls back to
    // zero.
    if (d < Currency() && t.startsWith(u'-')) {
        const Currency v = platform::PercentageOf(totalProdutos, d, 2, platform::RoundingMode::HalfEven);
        return v < Currency() ? v.abs() : Currency();
    }
    return d;
}

TValorCabecalho LimitaValorCabecalho(Currency valor)
{
    // The maximum itself is accepted, and negative values pass unchanged.
    if (valor > kValorMaximoCabecalho)
        return {kValorMaximoCabecalho, true};
    return {valor, false};
}

THoraDigitada LeHoraDigitada(const QString &texto)
{
    THoraDigitada r;
    // The empty mask is compared untrimmed, because trimming it would still leave the colons. An
    // empty hora also comes with a refused text, so callers must look at valida first.
    if (texto.trimmed().isEmpty() || texto == QLatin1String("  :  :  ")) {
        r.valida = true;
        return r;
    }
    // The single H forms accept an hour without its leading zero, such as "9:05"; without seconds,
    // they count as zero.
    for (const char *formato : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime t = QTime::fromString(texto.trimmed(), QString::fromLatin1(formato));
        if (t.isValid()) {
            r.valida = true;
            r.hora = t;
            return r;
        }
    }
    return r;
}

bool PlacaValida(const QString &placa)
{
    const int n = placa.trimmed().size();
    return n == 0 || n >= 6;
}

std::optional<int> NumeroInicialSerie(const QString &texto)
{
    bool ok = false;
    // Parsed as 64 bits so that the range is checked before narrowing to int; a number too long
    // even for that clears ok.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 1 || n > 999999998)
        return std::nullopt;
    return int(n);
}

QString RotuloNumeroNF(int numero)
{
    // 42 is shown as "Nº 000000042".
    return QStringLiteral("Nº ") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'));
}

void RateiaDescontoNosItens(sale::TDadosNFVenda &dados, Currency desconto)
{
    ClientDataSet &l = dados.cdsNFV_Item;
    if (l.isEmpty())
        return;
    l.checkBrowseMode();
    std::vector<sale::TLinhaImpostos> linhas = dados.LinhasImpostos();
    // A negative discount is spread as zero. A discount of 10,00 over lines of 30,00 and 70,00
    // gives shares of 3,00 and 7,00 and totals of 27,00 and 63,00.
    sale::RateiaValor(linhas, desconto < Currency() ? Currency() : desconto, &sale::TLinhaImpostos::VLR_DESC);
    const int atual = l.recNo();
    std::size_t i = 0;
    // Rows and linhas are paired by position, so LinhasImpostos must list the lines in the
    // dataset's order.
    for (l.first(); !l.eof() && i < linhas.size(); l.next(), ++i) {
        l.edit();
        l.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(linhas[i].VLR_DESC);
        l.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(linhas[i].VLR_TOTAL);
        l.post();
    }
    if (atual > 0)
        l.setRecNo(std::min(atual, l.recordCount()));
}

// The interest field is left as it is, so each further call subtracts the interest again.
void DescontaJurosDasDespesas(sale::TDadosNFVenda &dados)
{
    ClientDataSet &c = dados.CDSNFVENDA;
    if (dados.estado.Tag == 0 || c.isEmpty())
        return;
    const auto &fj = c.fieldByName(QStringLiteral("VLR_JUROS_PARCELAMENTO"));
    const auto &fd = c.fieldByName(QStringLiteral("VLR_DESP"));
    const Currency juros = fj.isNull() ? Currency() : fj.asCurrency();
    const Currency desp = fd.isNull() ? Currency() : fd.asCurrency();
    if (juros == Currency() || desp == Currency())
        return;
    // An edit or insert already under way is continued, but the post below closes it in either
    // case.
    if (c.state() == platform::dataset::DataSetState::Browse)
        c.edit();
    // The result does not go below zero: interest of 30,00 on expenses of 50,00 leaves 20,00, and
    // interest of 60,00 leaves 0.
    c.fieldByName(QStringLiteral("VLR_DESP")).setAsCurrency(juros < desp ? desp - juros : Currency());
    c.post();
}

TLimiteLinhas VerificaLimiteLinhas(const QString &modelo, int linhasVivas)
{
    TLimiteLinhas r;
    if (modelo.trimmed() == QLatin1String("55")) {
        // Meant to be asked before adding: 990 live lines block the next one, 989 still let it in.
        if (linhasVivas >= 990) {
            r.bloqueia = true;
            r.mensagem = QStringLiteral("O limite de itens é 990.");
        }
    } else if (linhasVivas > 200) {
        r.mensagem =
            QStringLiteral("O limite máximo de itens para impressão foi atingido (200).\rCaso lançar "
                           "mais itens nesta nota, os mesmos não serão impressos.");
    }
    return r;
}

void IncluiLinhaNota(sale::TDadosNFVenda &dados)
{
    ClientDataSet &l = dados.cdsNFV_Item;
    l.checkBrowseMode();
    int maior = 0;
    // Reads by row index, so the cursor does not move during the search.
    for (int r = 0; r < l.recordCount(); ++r) {
        const QVariant v = l.valueAt(r, l.fieldByName(QStringLiteral("NUM_ITEM")).index());
        maior = std::max(maior, v.isNull() ? 0 : v.toInt());
    }
    dados.estado.wnum_item = maior;
    dados.NovaLinha();
    // Set without edit(), relying on NovaLinha to leave the new row open; nothing is posted here.
    l.fieldByName(QStringLiteral("ICMS_EFETIVO")).setAsString(QStringLiteral("N"));
    // Any setting other than "N", a blank one included, gives "S".
    l.fieldByName(QStringLiteral("SUBTRAI_ICMS_DESON"))
        .setAsString(dados.estado.FNFe_Substrair_ICMS_Deson == QLatin1String("N") ? QStringLiteral("N")
                                                                                  : QStringLiteral("S"));
}

namespace {

// Removes the rows of a companion dataset that belong to a line (by its column `chave`), calling `antes`
// for each first.
void RemoveDaLinha(ClientDataSet &ds, int numItem, const std::function<void(ClientDataSet &)> &antes = {},
                   const char *chave = "NUM_ITEM")
{
    // A companion dataset that is not open has nothing to remove.
    if (!ds.active())
        return;
    ds.checkBrowseMode();
    ds.first();
    while (!ds.eof()) {
        if (Inteiro(ds, chave) == numItem) {
            // Called while the row still exists, because the callback reads its fields.
            if (antes)
                antes(ds);
            ds.deleteRecord();
        } else {
            // Only kept rows advance: a deletion already brings the following row under the
            // cursor, and another step would skip it.
            ds.next();
        }
    }
}

} // namespace

bool ExcluiLinhaNota(sale::TDadosNFVenda &dados)
{
    ClientDataSet &l = dados.cdsNFV_Item;
    if (l.isEmpty())
        return false;
    l.checkBrowseMode();
    if (Texto(l, "ID_IDENTIFICADOR").isEmpty())
        return false;
    const int numItem = Inteiro(l, "NUM_ITEM");
    // Only "I" marks a new line; any other status, a blank one included, is treated as recorded.
    const bool gravada = Texto(l, "STATUSGRAVACAO") != QLatin1String("I");
    RemoveDaLinha(dados.CDSNFV_SERIAL, numItem);
    RemoveDaLinha(dados.cdsLoteNFVenda, numItem, [&](ClientDataSet &lote) {
        if (!gravada)
            return;
        ClientDataSet &fila = dados.cdsLoteExclusao;
        fila.append();
        fila.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
        fila.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(Inteiro(lote, "ID_LOTE"));
        const auto &q = lote.fieldByName(QStringLiteral("QTIDADE"));
        fila.fieldByName(QStringLiteral("QTD_ATUALIZAR"))
            .setAsCurrency(q.isNull() ? Currency() : q.asCurrency());
        fila.post();
    });
    if (gravada) {
        // The row is kept, marked "D", and its rows in cdsValorOriginalItem and memBC stay too.
        l.edit();
        l.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("D"));
        l.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).clear();
        l.post();
    } else {
        RemoveDaLinha(dados.cdsValorOriginalItem, numItem);
        // memBC keeps the line number in Cod_item, hence the other key.
        RemoveDaLinha(dados.memBC, numItem, {}, "Cod_item");
        l.deleteRecord();
    }
    // Cleared after either kind of deletion; the early returns above leave it as it was.
    dados.estado.bVlrManualImp = false;
    return true;
}

} // namespace tavil::backoffice::sale_form
