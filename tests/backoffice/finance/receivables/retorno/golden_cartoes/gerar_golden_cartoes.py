#!/usr/bin/env python3
# Writes the golden folder of Rede's files: the financial file (EEFI0310.txt), the sales file of its folder
# (CRE0310.TXT) and the report expected ("esperado_relatorio.txt", without the file's own line ends). The
# receivables these files meet are made by the test itself; the expected report is written here by hand.
import os

DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'rede')


def linha(largura, campos):
    c = [' '] * largura
    for pos, texto in campos:
        for i, ch in enumerate(texto):
            c[pos - 1 + i] = ch
    return ''.join(c)


def v(centavos, n):
    return str(centavos).rjust(n, '0')


header = linha(300, [(1, '030'), (12, 'REDECARD'), (122, 'EEFI')])
c034 = linha(300, [(1, '034'), (24, '10032025'), (32, v(11000, 15)), (51, '000123'), (57, '00000456781'),
                   (76, '123456789'), (93, '3'), (125, '01')])
c034_outra = linha(300, [(1, '034'), (24, '10032025'), (32, v(5000, 15)), (76, '999999999'), (93, '1'),
                         (125, '01')])
c035a = linha(300, [(1, '035'), (48, 'CHARGEBACK'), (155, v(5150, 15)), (239, '000000222222'), (299, '3')])
c035b = linha(300, [(1, '035'), (48, 'CONTESTACAO'), (155, v(1000, 15)), (239, '000000999999'), (299, '3')])
c045 = linha(300, [(1, '045'), (49, 'AJUSTE'), (93, '000000777777'), (119, v(500, 15)), (244, 'DEBITO')])
c037 = linha(300, [(1, '037'), (28, v(9583, 15)), (44, '341'), (47, '000123'), (53, '00000456781')])
trailer = linha(300, [(1, '052')])
eefi = [header, c034, c034_outra, c035a, c035b, c045, c037, trailer]

cre_header = linha(270, [(1, '002'), (12, 'REDECARD')])
s1 = linha(270, [(1, '012'), (13, '123456789'), (22, '01032025'), (38, v(9999, 15)), (87, '03'),
                 (89, '000000111111'), (114, v(300, 15)), (236, v(3233, 15)), (262, '3')])
s2 = linha(270, [(1, '008'), (13, '123456789'), (22, '02032025'), (38, v(5150, 15)), (87, '000000222222'),
                 (112, v(150, 15)), (204, v(5000, 15)), (230, '3')])
s3 = linha(270, [(1, '012'), (13, '123456789'), (22, '01032025'), (38, v(2000, 15)), (87, '01'),
                 (89, '000000333333'), (114, v(0, 15)), (236, v(2000, 15)), (262, '3')])
s4 = linha(270, [(1, '012'), (13, '123456789'), (22, '03032025'), (38, v(1100, 15)), (87, '00'),
                 (89, '000000444444'), (114, v(100, 15)), (236, v(1000, 15)), (262, '3')])
s5 = linha(270, [(1, '012'), (13, '123456789'), (22, '03032025'), (38, v(500, 15)), (87, '01'),
                 (89, '000000555555'), (114, v(0, 15)), (236, v(500, 15)), (262, '3')])
s6 = linha(270, [(1, '012'), (13, '123456789'), (22, '03032025'), (38, v(700, 15)), (87, '01'),
                 (89, '000000666666'), (114, v(0, 15)), (236, v(700, 15)), (262, '1')])
cre = [cre_header, s1, s2, s3, s4, s5, s6]

esperado = [
    'CV não encontrado no BD: 333333 - R$ 20,00 - Data CV 01032025 - Data Arquivo Venda (CRE) CRE0310.TXT',
    s3, c034,
    'Valor não recebido para o resumo de vendas a seguir. R$ 9,17', c034,
    '====== CONTESTADOS ======',
    'DOCUMENTO: 0000102-1 - CLIENTE: MARIA DA SILVA - VALOR R$: 51,50 - VENCIMENTO: 12/03/2025 - '
    'CV C. CREDITO: 222222 - PARCELAS: 01/03',
    'NAO LOCALIZADO NA LISTA DE RECEBIDOS - CV C. CREDITO: 999999 - ' + 'CONTESTACAO'.ljust(28) + 'R$ 10,00',
    ' ', '====== DÉBITOS LIQUIDADOS ======',
    'CV C. CREDITO: 000000777777 - R$ 5,00 - ' + 'AJUSTE'.ljust(28) + ' - ' + 'DEBITO'.ljust(28),
    ' ', '====== TOTALIZADOR DE CRÉDITOS ======', 'R$ 95,83 - Banco: 341 000123 00000456781', ' ',
    'Soma registros arquivo = R$ 110,00',
    '', '******************* Documentos sem taxa do cartão e com desconto *******************',
    'CV: 222222 -> Valor Líquido: R$ 50,00  Valor desconto: R$ 1,50  Nº parcelas = 03',
]

os.makedirs(DIR, exist_ok=True)
for nome, linhas in (('EEFI0310.txt', eefi), ('CRE0310.TXT', cre)):
    with open(os.path.join(DIR, nome), 'wb') as f:
        f.write(('\r\n'.join(linhas) + '\r\n').encode('cp1252'))
with open(os.path.join(DIR, 'esperado_relatorio.txt'), 'w', encoding='utf-8') as f:
    f.write('\n'.join(esperado) + '\n')
