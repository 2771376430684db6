/*
 * Turns the error text of an NF-e or NFC-e into Portuguese guidance naming the register or note
 * field to correct. A table built once holds the rows: text fragments to look for, a title, and
 * the lines for either document. OrientacoesCadastro walks the table in order, drops rows meant
 * for the other document or customer kind, and collects one text per matching row. Ordinary rows
 * are written out by MontaOrientacao, while the NCM row gets its text from the item number in the
 * message and the request's product lookup. The request is only read, so nothing carries over from
 * one call to the next.
 */
#include "fiscal/issuing/orientacao_cadastro.h"

#include <exception>
#include <vector>

#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

// The three base titles end in a full stop because comCampo appends the field after it. This one
// is also used bare, by the last row of the table.
const QString kIncompletos =
    QStringLiteral("Dados Incompletos ou Inválidos - Confira e cadastre de forma correta.");
const QString kEndereco =
    QStringLiteral("Endereço Incompleto ou Inválido - Confira e cadastre de forma correta.");
const QString kIncorretos =
    QStringLiteral("Dados Incorretos lançados na nota - Confira e cadastre de forma correta.");
// Rows that need further lines add them with +, which builds a new list and leaves this shared one
// as it is.
const QStringList kCadastros = {
    QStringLiteral("- Cadastro do Cliente"), QStringLiteral("- Cadastro do Fornecedor"),
    QStringLiteral("- Cadastro do Emitente"), QStringLiteral("- Cadastro da Transportadora")};
const QStringList kProduto = {QStringLiteral("- Cadastro do Produto")};
const QStringList kNotaFiscal = {QStringLiteral("- Nota Fiscal")};
// Kept apart because two rows show it, the one for "descANP" and the one for "GLNn" or "GLGNi".
const QString kGLP =
    QStringLiteral("- Para produtos com código ANP = \"210203001\", informe também os percentuais de "
                   "mistura GLP.");

// Base and field joined as a title: kEndereco with "Bairro" ends in "cadastre de forma correta.
// (Bairro)".
QString comCampo(const QString &base, const QString &campo)
{
    return base + QStringLiteral(" (") + campo + QLatin1Char(')');
}

// How a row recognises its error.
enum class Busca {
    // The comparison is case-sensitive, so "CNPJ" is not found in a text that only has "cnpj".
    // This suits the XML tag names most rows look for.
    Fragmento,  // the text holds one of the fragments
    SemAcentos, // the text, without accents and in capitals, holds the fragment
    // Found by the same fragment search as Fragmento; the value matters only afterwards, when the
    // text of the guidance is built.
    NCM,        // the NCM guidance, with the product of the item named in the text
};
// Which customers a row is for.
enum class Destino { Todos, Estrangeiro, Nacional };

// One row of the table. Some rows are written as plain brace lists, so the order of the first four
// fields is part of their meaning: inserting or swapping a field there would shift titles and
// lines without a compile error where the types agree.
struct LinhaOrientacao
{
    // Alternatives: one of them in the text is enough, and finding several still gives a single
    // guidance.
    QStringList fragmentos;
    QString titulo;
    QStringList linhasNFe;
    QStringList linhasNFCe;
    // These two flags decide whether the row applies to the document at all. An empty list of
    // lines does not switch a row off, since the title alone would still be written.
    bool nfe = true;
    bool nfce = true;
    Busca busca = Busca::Fragmento;
    Destino destino = Destino::Todos;
};

// A row with one fragment and the same lines for both documents; flags, search and customer keep
// their defaults.
LinhaOrientacao ambos(const QString &fragmento, const QString &titulo, const QStringList &linhas)
{
    return {{fragmento}, titulo, linhas, linhas};
}

// A row for the NF-e alone. The NFC-e lines stay empty, and clearing the flag is what keeps the
// NFC-e from getting a title with nothing under it.
LinhaOrientacao soNFe(const QStringList &fragmentos, const QString &titulo, const QStringList &linhas)
{
    LinhaOrientacao l{fragmentos, titulo, linhas, {}};
    l.nfce = false;
    return l;
}

// Shown to the user as text only; no CFOP is checked against it. Compared with the NFC-e list it
// has 5.401 and 5.403 and lacks 5.103, 5.104 and 5.667, so a change to a shared code has to be
// made in both.
const QStringList &cfopsNFe()
{
    static const QStringList l = {
        QStringLiteral("– 5.101: Venda de produção do estabelecimento"),
        QStringLiteral("– 5.102: Venda de mercadoria de terceiros"),
        QStringLiteral("– 5.115: Venda de mercadoria de terceiros, recebida anteriormente em consignação "
                       "mercantil"),
        QStringLiteral("– 5.401: Venda de produção do estabelecimento em operação com produto sujeito a ST, "
                       "como contribuinte substituto"),
        QStringLiteral("– 5.403: Venda de mercadoria de terceiros em operação com mercadoria sujeita a ST, "
                       "como contribuinte substituto"),
        QStringLiteral(
            "– 5.405: Venda de mercadoria de terceiros, sujeita a ST, como contribuinte substituído"),
        QStringLiteral("– 5.656: Venda de combustível ou lubrificante de terceiros, para consumidor final"),
        QStringLiteral("– 5.933: Prestação de serviço tributado pelo ISSQN (Nota Fiscal conjugada)")};
    return l;
}

const QStringList &cfopsNFCe()
{
    static const QStringList l = {
        QStringLiteral("– 5.101: Venda de produção do estabelecimento"),
        QStringLiteral("– 5.102: Venda de mercadoria de terceiros"),
        QStringLiteral("– 5.103: Venda de produção do estabelecimento efetuada fora do estabelecimento"),
        QStringLiteral("- 5.104: Venda de mercadoria adquirida ou recebida de terceiros, efetuada fora do "
                       "estabelecimento"),
        QStringLiteral("– 5.115: Venda de mercadoria de terceiros, recebida anteriormente em consignação "
                       "mercantil"),
        QStringLiteral(
            "– 5.405: Venda de mercadoria de terceiros, sujeita a ST, como contribuinte substituído"),
        QStringLiteral("– 5.656: Venda de combustível ou lubrificante de terceiros, para consumidor final"),
        QStringLiteral("– 5.667: Venda de combustível ou lubrificante a consumidor ou usuário final "
                       "estabelecido em outra Unidade da Federação"),
        QStringLiteral("– 5.933: Prestação de serviço tributado pelo ISSQN (Nota Fiscal conjugada)")};
    return l;
}

// Row order is the order of the guidances in the result, so moving a row changes what the user
// reads first.
const std::vector<LinhaOrientacao> &tabela()
{
    // Built on the first call and shared by later ones, so a row may hold only fixed text.
    // Whatever depends on the request, such as the product's name, has to be worked out while
    // answering it.
    static const std::vector<LinhaOrientacao> t = [] {
        const QString incompletos = kIncompletos;
        // Rows written in braces are those whose lines differ by document: the "CNPJ" row, for
        // example, mentions the accountant's CNPJ only for the NF-e.
        std::vector<LinhaOrientacao> l = {
            ambos(QStringLiteral("cMun"), comCampo(kEndereco, QStringLiteral("Município")), kCadastros),
            {{QStringLiteral("fone")},
             QStringLiteral("Telefone Incompleto ou Inválido (máximo 14 caracteres) - Confira e cadastre de "
                            "forma correta. (Telefone)"),
             kCadastros,
             kCadastros + QStringList{QString()}},
            ambos(QStringLiteral("nro"), comCampo(kEndereco, QStringLiteral("Número")), kCadastros),
            ambos(QStringLiteral("xLgr"), comCampo(kEndereco, QStringLiteral("Logradouro")), kCadastros),
            ambos(QStringLiteral("xBairro"), comCampo(kEndereco, QStringLiteral("Bairro")), kCadastros),
            ambos(QStringLiteral("cUF"), comCampo(kEndereco, QStringLiteral("Estado")), kCadastros),
            ambos(QStringLiteral("cMunFG"), comCampo(kEndereco, QStringLiteral("Município")),
                  {QStringLiteral("- Cadastro do Emitente")}),
            {{QStringLiteral("CNPJ")},
             QStringLiteral("Dados Incompletos ou Inválidos  - Confira e cadastre de forma correta. (CNPJ)"),
             kCadastros + QStringList{QStringLiteral(
                                          "- CNPJ Contador - (Acesse configurações no Gerenciador de NFe)."),
                                      QStringLiteral("- Certificado Digital Incorreto")},
             kCadastros + QStringList{QStringLiteral("- Certificado Digital Incorreto")}},
            ambos(QStringLiteral("xNome"), comCampo(incompletos, QStringLiteral("Razão Social")), kCadastros),
            ambos(QStringLiteral("IE"), comCampo(incompletos, QStringLiteral("Inscrição Estadual")),
                  kCadastros),
            ambos(QStringLiteral("IM"), comCampo(incompletos, QStringLiteral("Inscrição Municipal")),
                  kCadastros),
            ambos(QStringLiteral("CNAE"), comCampo(incompletos, QStringLiteral("CNAE")), kCadastros),
            ambos(QStringLiteral("CPF"), comCampo(incompletos, QStringLiteral("CPF")), kCadastros),
            ambos(QStringLiteral("UF"), comCampo(incompletos, QStringLiteral("Estado")),
                  kCadastros + QStringList{QStringLiteral(
                                   "- UF da Placa do Veiculos do Transportador - Nota Fiscal")}),
            ambos(QStringLiteral("cEAN"), comCampo(incompletos, QStringLiteral("Código de Barras")),
                  kProduto),
            ambos(QStringLiteral("xProd"), comCampo(incompletos, QStringLiteral("Descrição do Produto")),
                  kProduto),
            soNFe({QStringLiteral("cProdANVISA")}, comCampo(incompletos, QStringLiteral("Código da Anvisa")),
                  kProduto),
        };
        // Title and lines stay empty because orientacaoNCM writes the whole text for this row.
        LinhaOrientacao ncm = ambos(QStringLiteral("NCM"), QString(), {});
        // The mark must be set before push_back, which stores a copy; a later change to the local
        // row would not reach the table. The other rows adjusted by hand below follow the same
        // order.
        ncm.busca = Busca::NCM;
        l.push_back(ncm);
        l.push_back(
            ambos(QStringLiteral("cListServ"), comCampo(incompletos, QStringLiteral("NBS / Código LST SPED")),
                  QStringList{QStringLiteral("- Informe o código do serviço conforme lista do Anexo I "
                                             "da Lei Complementar Federal nº 116/03.")} +
                      kProduto));
        // The QString() entry gives a blank line between the register to open and the list of
        // codes.
        const QStringList cabecalhoCfop =
            kProduto + QStringList{QString(), QStringLiteral(" CFOPs aceitos pela NFCe: ")};
        l.push_back({{QStringLiteral("CFOP")},
                     comCampo(incompletos, QStringLiteral("CFOP")),
                     cabecalhoCfop + cfopsNFe(),
                     cabecalhoCfop + cfopsNFCe()});
        // "uCom" has two rows, told apart by customer. A foreign customer's NF-e gets this one,
        // about the export unit; other NF-e and all NFC-e get the next one, about the product's
        // own unit.
        LinhaOrientacao exportacao = soNFe(
            {QStringLiteral("uCom")}, comCampo(incompletos, QStringLiteral("Unidade de Medida Exportação")),
            {QStringLiteral("- Para este tipo de nota, configure uma unidade de exportação no cadastro de "
                            "unidades de medidas."),
             QStringLiteral("- Cadastro de Unidades de Medida: Estoque > Arquivo > Unidades de Medida")});
        exportacao.destino = Destino::Estrangeiro;
        l.push_back(exportacao);
        LinhaOrientacao unidade = ambos(QStringLiteral("uCom"),
                                        comCampo(incompletos, QStringLiteral("Unidade de Medida")), kProduto);
        unidade.destino = Destino::Nacional;
        l.push_back(unidade);
        l.push_back(soNFe({QStringLiteral("descANP")}, kIncorretos,
                          QStringList{QStringLiteral("- Informe a Descrição do ANP."), kGLP} + kProduto));
        // Either fragment brings up this row, and a text holding both still gets it once.
        l.push_back(soNFe(
            {QStringLiteral("GLNn"), QStringLiteral("GLGNi")}, kIncorretos,
            {kGLP,
             QStringLiteral("- O  somatório dos percentuais pGLP, pGNn e pGNi deve ser igual a 100.")}));
        l.push_back(ambos(QStringLiteral("qCom"),
                          comCampo(incompletos, QStringLiteral("Quantidade Comercializada")),
                          {QStringLiteral("- Nota Fiscal - Itens da Nota Fiscal")}));
        l.push_back(ambos(QStringLiteral("vBC"),
                          comCampo(incompletos, QStringLiteral("Base de Calculo Icms - CST do Produto")),
                          kProduto));
        l.push_back(ambos(QStringLiteral("pICMS"),
                          comCampo(incompletos, QStringLiteral("Percentual de ICMS - CST do Produto")),
                          kProduto));
        l.push_back(ambos(
            QStringLiteral("pMVAST"),
            comCampo(incompletos,
                     QStringLiteral("Percentual da Margem de Valor Adicionado do ICMS ST - CST do Produto")),
            kProduto));
        l.push_back(ambos(
            QStringLiteral("pRedBCST"),
            comCampo(incompletos, QStringLiteral("Percentual da Redução de BC do ICMS ST - CST do Produto")),
            kProduto));
        l.push_back(ambos(QStringLiteral("modFrete"),
                          comCampo(incompletos, QStringLiteral("Modalidade de Frete - Frete por Conta")),
                          kNotaFiscal));
        l.push_back(ambos(QStringLiteral("placa"), comCampo(incompletos, QStringLiteral("Placa do Veículo")),
                          kNotaFiscal));
        l.push_back(ambos(QStringLiteral("qVol"),
                          QStringLiteral("Dados Incorretos lançados na nota, Quantidade de Volumes deve ser "
                                         "Inteira - Confira (Quantidade)"),
                          kNotaFiscal));
        LinhaOrientacao isento = soNFe(
            {QStringLiteral("A SEFAZ DO DESTINATARIO NAO PERMITE CONTRIBUINTE ISENTO DE INSCRICAO ESTADUAL")},
            kIncompletos,
            {QStringLiteral("- Entre em contato com o cliente da nota fiscal e verifique se o mesmo possui "
                            "Inscrição Estadual e é Contribuinte, ou é Não Contribuinte."),
             QStringLiteral(
                 "- Após, acesse o cadastro do cliente, no módulo de Clientes, e efetue o ajuste na "
                 "IE.")});
        // Fragments of such a row must be typed in capitals without accents, since only the
        // message is normalised before the comparison. "Não permite" in the message is compared as
        // "NAO PERMITE".
        isento.busca = Busca::SemAcentos;
        l.push_back(isento);
        return l;
    }();
    return t;
}

// Tells whether the row's error is in the message; document and customer are checked by the
// caller.
bool encontra(const LinhaOrientacao &l, const QString &m)
{
    if (l.busca == Busca::SemAcentos) {
        const QString normalizada = shared::TrocaAcentos(m).toUpper();
        for (const QString &f : l.fragmentos)
            if (normalizada.contains(f))
                return true;
        return false;
    }
    for (const QString &f : l.fragmentos)
        if (m.contains(f))
            return true;
    return false;
}

// The item number of "[nItem:<n>]" in the text (the closing mark looked for after the opening one; none:
// the rest of the text), its digits only.
QString numeroDoItem(const QString &m)
{
    const qsizetype inicio = m.indexOf(QLatin1String("[nItem:"));
    if (inicio < 0)
        return {};
    const qsizetype fim = m.indexOf(QLatin1Char(']'), inicio);
    // The 7 is the length of "[nItem:". For "[nItem:12]" at position 0 the bracket is at 9, so 9 -
    // 0 - 7 = 2 characters are taken, giving "12". A length of -1 makes mid run to the end of the
    // text.
    return shared::ApenasNumeros(m.mid(inicio + 7, fim < 0 ? -1 : fim - inicio - 7));
}

// The NCM guidance: the product of the item named in the text, or how to correct the code. The NF-e also
// tells a medicine's NCM apart (Anvisa data and maximum price to fill in).
QString orientacaoNCM(const TPedidoOrientacao &p)
{
    const QString &m = p.mensagem;
    const QString alterar = QStringLiteral("-  Acesse o cadastro do produto no módulo Estoque.\r"
                                           "-  Altere o NCM para um código Válido.\r"
                                           "-  Em caso de dúvida, consulte seu contador.\r");
    const bool nfce = p.documento == DocumentoOrientacao::NFCe;
    // The NF-e text repeats the error first, as MontaOrientacao does. The NFC-e text opens with a
    // single "[n]", and the body below is broken with "\r" for both documents.
    const QString abertura = nfce ? QStringLiteral("[n]") : m + QStringLiteral("\r\r");
    const QString numero = numeroDoItem(m);
    // Without an item number there is no product to name, so the general advice is given. This
    // comes before the medicine test, so a medicine message without a number also ends here.
    if (numero.isEmpty())
        return abertura + comCampo(kIncompletos, QStringLiteral("NCM")) + QLatin1Char('\r') + alterar;
    QString produto;
    // The lookup is optional and may fail. With none set, or when it throws a std::exception, the
    // guidance is still given with the product's name left blank; an exception of another type
    // reaches the caller.
    if (p.produtoDoItem) {
        try {
            produto = p.produtoDoItem(numero.toInt());
        } catch (const std::exception &) {
        }
    }
    // The NFC-e skips this case and gets the incorrect-NCM text even when its message speaks of a
    // medicine.
    if (!nfce && m.contains(QStringLiteral("NCM de medicamento")))
        return abertura + QStringLiteral("O seguinte produto: \r   ") + produto +
               QStringLiteral("\r\r-  Acesse o cadastro do produto no módulo Estoque.\r"
                              "-  Preencha as informações da Anvisa e PMC (R$).\r"
                              "-  Ou ajuste o NCM do produto.\r"
                              "-  Em caso de dúvida, consulte seu contador.\r");
    return abertura + QStringLiteral("O seguinte produto está com o NCM incorreto: \r   ") + produto +
           QStringLiteral("\r\r") + alterar;
}

} // namespace

// Gives one text per matching row, in table order, and an empty list when no row matches.
QStringList OrientacoesCadastro(const TPedidoOrientacao &p)
{
    const bool nfce = p.documento == DocumentoOrientacao::NFCe;
    QStringList saida;
    // The loop does not stop at the first match, and fragments may lie inside one another. A text
    // with "cMunFG" also holds "cMun", so both rows answer; "cUF" likewise brings up the "UF" row
    // too.
    for (const LinhaOrientacao &l : tabela()) {
        if (!(nfce ? l.nfce : l.nfe) || !encontra(l, p.mensagem))
            continue;
        // The foreign mark counts for the NF-e only. Ignoring it for the NFC-e keeps the "uCom"
        // row for national customers available there, the export row being closed to that
        // document.
        const bool estrangeiro = !nfce && p.estrangeiro;
        if ((l.destino == Destino::Estrangeiro && !estrangeiro) ||
            (l.destino == Destino::Nacional && estrangeiro))
            continue;
        if (l.busca == Busca::NCM)
            saida << orientacaoNCM(p);
        else
            saida << MontaOrientacao(p, l.titulo, nfce ? l.linhasNFCe : l.linhasNFe);
    }
    return saida;
}

// A guidance as the document writes it: the NF-e repeats the error text, then the title and each line,
// every one closed by "\r"; the NFC-e opens a blank line with "[n][n]" and puts "[n]" before each line.
QString MontaOrientacao(const TPedidoOrientacao &p, const QString &titulo, const QStringList &linhas)
{
    // With title "T" and the line "- A", the NFC-e gets "[n][n]T[n]- A", without the error text.
    // For the message "E" the NF-e gets "E\r\rT\r- A\r".
    if (p.documento == DocumentoOrientacao::NFCe) {
        QString r = QStringLiteral("[n][n]") + titulo;
        for (const QString &l : linhas)
            r += QStringLiteral("[n]") + l;
        return r;
    }
    QString r = p.mensagem + QStringLiteral("\r\r") + titulo + QLatin1Char('\r');
    for (const QString &l : linhas)
        r += l + QLatin1Char('\r');
    return r;
}

} // namespace tavil::fiscal
